#pragma once

#include "Unit1.h"
#include "controls/MessageBox.h"

#include <QString>
#include <QStringList>

#include <memory>

// A fresh window on a fresh calculator state, with message boxes recorded
// instead of shown and the decimal symbol pinned.
class FormFixture
{
public:
    explicit FormFixture(const char* locale = "C");
    ~FormFixture();

    TForm1& form() { return *m_form; }
    // Shows the window and waits until it is active (FormActivate has run).
    bool showAndActivate();
    // From now on boxes are real modal boxes, not recorded.
    void useRealBoxes();

    struct Box {
        QString text;
        QString caption;
        dovrina::controls::MessageIcon icon;
    };
    QList<Box> boxes;

private:
    std::unique_ptr<TForm1> m_form;
    dovrina::controls::MessageBoxFunction m_previousBox;
};

// The report as the user would read it back: lines joined with CR LF.
QString report(std::initializer_list<QString> lines);
