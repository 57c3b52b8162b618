#include "controls/Edit.h"

#include <QKeyEvent>

#include <algorithm>

namespace dovrina::controls {

namespace {

bool isCtrlC(const QKeyEvent& e)
{
    return e.key() == Qt::Key_C && (e.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

Edit::Edit(QWidget* parent)
    : QLineEdit(parent)
{
    // textChanged fires inside setText, so the handler has run when the write returns.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (onChange)
            onChange();
    });
    connect(this, &QLineEdit::textEdited, this, [this] { fitMaxLength(); });
    fitMaxLength();
}

void Edit::setText(const QString& text)
{
    // QLineEdit would move the cursor and drop the selection even for equal text.
    if (text == this->text())
        return;
    // Raise first (a lower maxLength cuts the text it is given), tighten after.
    if (text.length() > maxLength())
        QLineEdit::setMaxLength(static_cast<int>(text.length()));
    QLineEdit::setText(text);
    fitMaxLength();
}

void Edit::setMaxLengthLimit(int limit)
{
    m_limit = limit > 0 ? limit : 32767; // no limit: QLineEdit's own default
    fitMaxLength();
}

void Edit::enter()
{
    setFocus(Qt::TabFocusReason);
    selectAll(); // also when the focus was here already
}

bool Edit::event(QEvent* e)
{
    // Refused, so the window's Ctrl+C shortcut (copy the report) wins.
    if (e->type() == QEvent::ShortcutOverride && isCtrlC(*static_cast<QKeyEvent*>(e))) {
        e->ignore();
        return true;
    }
    return QLineEdit::event(e);
}

void Edit::keyPressEvent(QKeyEvent* e)
{
    if (dropByKeyPress(onKeyPress, *e))
        return;
    QLineEdit::keyPressEvent(e);
}

// The limit binds the user only: maxLength never drops below the text's length,
// since QLineEdit would cut the text to fit.
void Edit::fitMaxLength()
{
    const int wanted = std::max(m_limit, static_cast<int>(text().length()));
    if (maxLength() == wanted)
        return;
    // Changing maxLength rewrites the text, which moves the cursor to the end.
    const int cursor = cursorPosition();
    const int selStart = selectionStart();
    const int selLength = static_cast<int>(selectedText().length());
    QLineEdit::setMaxLength(wanted);
    if (selStart >= 0 && selLength > 0) {
        if (cursor == selStart)
            setSelection(selStart + selLength, -selLength);
        else
            setSelection(selStart, selLength);
    } else {
        setCursorPosition(cursor);
    }
}

} // namespace dovrina::controls
