#pragma once

#include "form/Controls.h"

#include <QPlainTextEdit>

#include <optional>

namespace dovrina::qt {

// The report, showing a form Memo. The form keeps the text with CR LF line
// breaks; the widget keeps LF inside and reports the user's edits with CR LF.
class Memo : public QPlainTextEdit, public form::MemoPeer
{
    Q_OBJECT
public:
    explicit Memo(form::Memo& model, QWidget* parent = nullptr);
    ~Memo() override;

    // A report is rewritten several times while one key is handled; only the
    // last text is laid out, before the widget handles its next event.
    void showText(const std::string& text) override;
    void enter() override;
    void selectAll() override;

    // What the widget shows, lines joined with CR LF.
    QString text();

protected:
    bool event(QEvent* e) override;

private:
    void showPending();
    void replaceChangedLines(const QStringList& lines);
    form::Memo& m_model;
    std::optional<QString> m_pending;
    bool m_showing = false;
};

} // namespace dovrina::qt
