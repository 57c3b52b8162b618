#include "qt/Edit.h"

#include "qt/Clipboard.h"
#include "qt/ContextMenu.h"
#include "qt/Control.h"
#include "qt/KeyPressEvent.h"
#include "qt/Menu.h"
#include "qt/Text.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <limits>

namespace dovrina::qt {

namespace {

// Whether QLineEdit would insert the key's text, as it decides that: then the
// key is a keystroke under the length limit.
bool insertsText(const QKeyEvent& e)
{
    const QString text = e.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    if (e.modifiers() == Qt::ControlModifier || e.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse
        || (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

} // namespace

Edit::Edit(form::Edit& model, QWidget* parent)
    : QLineEdit(parent)
    , m_model(model)
{
    // The form's rule limits the user; QLineEdit's own limit would cut the program's writes.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    // Every change of the text, typed, pasted or undone; a change the form
    // made itself reads back equal and is passed over there.
    connect(this, &QLineEdit::textChanged, this,
        [this](const QString& text) { m_model.userChanged(fromQt(text)); });
    m_model.attach(this);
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
    QLineEdit::setText(shown);
    // setText leaves the cursor at the end, which scrolls a text wider than the field past its start.
    if (!hasFocus())
        setCursorPosition(0);
}

void Edit::enter()
{
    setFocus(Qt::TabFocusReason);
    selectWhole(); // also when the focus was here already
}

void Edit::selectWhole()
{
    const int length = static_cast<int>(text().size());
    setSelection(length, -length);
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
    if (insertsText(*e) && !isReadOnly()
        && m_model.admitted(static_cast<int>(text().size()), static_cast<int>(selectedText().size()),
               static_cast<int>(e->text().size()), form::Entry::Typed)
            == 0) {
        e->accept(); // a keystroke that does not fit goes nowhere
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// What an input method composes goes in as far as it fits, as a Windows field
// takes it.
void Edit::inputMethodEvent(QInputMethodEvent* e)
{
    const QString& commit = e->commitString();
    if (!commit.isEmpty()) {
        const QString part = admittedPart(commit, selectedText().size());
        if (part.size() != commit.size()) {
            QInputMethodEvent cut(e->preeditString(), e->attributes());
            cut.setCommitString(part, e->replacementStart(), e->replacementLength());
            QLineEdit::inputMethodEvent(&cut);
            e->accept();
            return;
        }
    }
    QLineEdit::inputMethodEvent(e);
}

QString Edit::admittedPart(const QString& text, qsizetype selected) const
{
    const int room = m_model.admitted(static_cast<int>(this->text().size()), static_cast<int>(selected),
        static_cast<int>(text.size()), form::Entry::Pasted);
    return leftWhole(text, room);
}

// Pastes go through one read of the clipboard's text (see clipboardText) and
// insert as much of it as the length limit lets in.
void Edit::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString part = admittedPart(clipboardText(mode), selectedText().size());
    if (!part.isEmpty()) // nothing fits: the text and its selection stay as they were
        insert(part);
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

// A drop goes in at the drop point as far as the length limit lets it, like a paste.
void Edit::dropEvent(QDropEvent* e)
{
    const QMimeData* data = e->mimeData();
    if (isReadOnly() || !data || !data->hasText()) {
        QLineEdit::dropEvent(e);
        return;
    }
    const QString text = data->text();
    const QString part = admittedPart(text, 0); // QLineEdit drops beside the selection, not over it
    if (part.size() == text.size()) {
        QLineEdit::dropEvent(e);
        return;
    }
    if (part.isEmpty()) {
        e->ignore();
        update();
        return;
    }
    QMimeData cut;
    cut.setText(part);
    QDropEvent fitting(e->position(), e->possibleActions(), &cut, e->buttons(), e->modifiers());
    fitting.setDropAction(e->dropAction());
    QLineEdit::dropEvent(&fitting);
    e->setDropAction(fitting.dropAction());
    e->setAccepted(fitting.isAccepted());
}

void Edit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e); // by Tab it selects the text, the cursor at its end
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        if (selectedText().size() == text().size())
            selectWhole();
        break;
    case Qt::ActiveWindowFocusReason:
        if (m_left && m_left->text == text() && cursorPosition() == 0 && !hasSelectedText()) {
            const int length = static_cast<int>(m_left->selectionLength);
            if (length == 0)
                setCursorPosition(m_left->cursor);
            else if (m_left->cursor == m_left->selectionStart)
                setSelection(m_left->selectionStart + length, -length);
            else
                setSelection(m_left->selectionStart, length);
        }
        break;
    default:
        break;
    }
    m_left.reset();
}

void Edit::focusOutEvent(QFocusEvent* e)
{
    const Qt::FocusReason reason = e->reason();
    if (reason == Qt::ActiveWindowFocusReason)
        m_left = Left { text(), cursorPosition(), selectionStart(), selectedText().size() };
    QLineEdit::focusOutEvent(e); // it drops the selection, unless another window or a menu took the focus
    // A menu that opens from the field works on its selection; otherwise the start shows.
    if (reason != Qt::PopupFocusReason)
        setCursorPosition(0);
}

void Edit::design(const form::layout::Control& design)
{
    applyDesign(*this, design);
    setFont(fontOf(design.font));
}

} // namespace dovrina::qt
