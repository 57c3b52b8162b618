#pragma once

#include "form/Controls.h"
#include "form/Layout.h"

#include <QClipboard>
#include <QLineEdit>

#include <optional>

namespace dovrina::qt {

// An entry field showing a form Edit: the form holds the text and runs the
// handlers; this widget shows it and reports the user's edits and keys. The
// form's length rule binds what the user types, pastes or drops, never the
// program's writes. A text wider than the field shows its start while the
// field is not being typed in, and when it is entered.
class Edit : public QLineEdit, public form::EditPeer
{
    Q_OBJECT
public:
    explicit Edit(form::Edit& model, QWidget* parent = nullptr);
    // Takes its place, name, hint, accessible name and font from its control in the layout.
    void design(const form::layout::Control& design);
    ~Edit() override;

    form::Edit& model() const { return m_model; }

    void showText(const std::string& text) override;
    void enter() override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void pasteFrom(QClipboard::Mode mode);
    // What of `text` the form lets the user put over `selected` units of the field's text.
    QString admittedPart(const QString& text, qsizetype selected) const;
    // The whole text selected, the cursor at its start (so the start is what shows).
    void selectWhole();

    form::Edit& m_model;
    // Where the cursor and selection were when another window took the focus,
    // given back when it returns, if nothing has changed the field since.
    struct Left {
        QString text;
        int cursor;
        int selectionStart;
        qsizetype selectionLength;
    };
    std::optional<Left> m_left;
};

} // namespace dovrina::qt
