#include "qt/Edit.h"

#include "qt/Clipboard.h"
#include "qt/ContextMenu.h"
#include "qt/Control.h"
#include "qt/KeyPressEvent.h"
#include "qt/Menu.h"
#include "qt/Text.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace dovrina::qt {

Edit::Edit(form::Edit& model, QWidget* parent)
    : QLineEdit(parent)
    , m_model(model)
{
    // Every change of the text, typed, pasted or undone; a change the form
    // made itself reads back equal and is passed over there.
    connect(this, &QLineEdit::textChanged, this,
        [this](const QString& text) { m_model.userChanged(fromQt(text)); });
    connect(this, &QLineEdit::textEdited, this, [this] { fitMaxLength(); });
    m_model.attach(this);
    fitMaxLength();
}

Edit::~Edit()
{
    m_model.attach(nullptr);
}

void Edit::showText(const std::string& text)
{
    const QString shown = toQt(text);
    // QLineEdit would move the cursor and drop the selection even for equal text.
    if (shown == this->text())
        return;
    // Raise first (a lower maxLength cuts the text it is given), tighten after.
    if (shown.length() > maxLength())
        QLineEdit::setMaxLength(static_cast<int>(shown.length()));
    QLineEdit::setText(shown);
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
    if (refuseCtrlCOverride(e))
        return true;
    return QLineEdit::event(e);
}

void Edit::keyPressEvent(QKeyEvent* e)
{
    if (dropByKeyPress(*e, [this](char& key) { return m_model.userTyped(key); }))
        return;
    if (e == QKeySequence::Paste) { // Shift+Insert: Ctrl+V was dropped above
        pasteFrom(QClipboard::Clipboard);
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// Pastes go through one read of the clipboard's text (see clipboardText);
// like a typed text, the length limit cuts what is inserted.
void Edit::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    insert(clipboardText(mode));
}

void Edit::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void Edit::contextMenuEvent(QContextMenuEvent* e)
{
    createEditMenu(this, [this] { pasteFrom(QClipboard::Clipboard); })->popup(e->globalPos());
}

int Edit::limit() const
{
    return m_model.maxLength() > 0 ? m_model.maxLength() : 32767; // QLineEdit's own default
}

// The limit binds the user only: maxLength never drops below the text's length,
// since QLineEdit would cut the text to fit.
void Edit::fitMaxLength()
{
    const int wanted = std::max(limit(), static_cast<int>(text().length()));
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

void Edit::design(const form::layout::Control& design)
{
    applyDesign(*this, design);
    setFont(fontOf(design.font));
}

} // namespace dovrina::qt
