#pragma once

// The real Qt window on a fresh calculator state, with message boxes recorded
// instead of shown and the decimal symbol pinned; its widgets by name.

#include "qt/Button.h"
#include "qt/CheckBox.h"
#include "qt/Edit.h"
#include "qt/GroupBox.h"
#include "qt/Label.h"
#include "qt/Memo.h"
#include "qt/MessageBox.h"
#include "qt/RadioButton.h"
#include "qt/RiskScale.h"
#include "qt/Window.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>

// The widgets that show the form's controls, found by their names.
struct Widgets {
    dovrina::qt::Edit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;
    dovrina::qt::Label *Label1, *Label2, *Label3, *Label4, *Label5, *Label8;
    dovrina::qt::GroupBox* GroupBox1;
    dovrina::qt::RadioButton *RadioButton1, *RadioButton2;
    dovrina::qt::CheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
    dovrina::qt::Button *Button1, *Button2, *Button3, *Button4;
    dovrina::qt::Memo* Memo1;
    dovrina::qt::RiskScale* scale;
    dovrina::qt::Shape* Shape4;
    dovrina::qt::ScaleText *Label6, *Label7;
    QMenu *opzioni1, *strumenti1, *info1;
    QAction *azzera1, *calcola1, *copia1, *Esci1, *obiettivi1, *cuore1, *Dovrina1;
    QWidget* client;
};

class WindowFixture
{
public:
    explicit WindowFixture(const char* locale = "C");
    ~WindowFixture();

    dovrina::qt::Window& window() { return *m_window; }
    TForm1& form() { return m_window->form(); }
    const Widgets& widgets() const { return m_widgets; }

    // Shows the window and waits until it is active (FormActivate has run).
    bool showAndActivate();
    // From now on boxes are real modal boxes, not recorded.
    void useRealBoxes();

    struct Box {
        QString text;
        QString caption;
        dovrina::qt::MessageIcon icon;
        QWidget* owner; // null: over the active window
    };
    QList<Box> boxes;

private:
    std::unique_ptr<dovrina::qt::Window> m_window;
    Widgets m_widgets {};
    dovrina::qt::MessageBoxFunction m_previousBox;
};

// The report as the user would read it back: lines joined with CR LF.
QString report(std::initializer_list<QString> lines);
// An expected text of the tests' own (UTF-8), as the widgets hold it.
inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
