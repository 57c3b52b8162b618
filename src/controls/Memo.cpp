#include "controls/Memo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace dovrina::controls {

Memo::Memo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QString Memo::text() const
{
    QString plain = toPlainText();
    plain.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return plain;
}

void Memo::setText(const QString& text)
{
    // setPlainText emits and resets the view even when nothing changes.
    if (text == this->text())
        return;
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(plain);
}

void Memo::copyAllToClipboard()
{
    const QString all = text();
    if (all.isEmpty())
        return;
    selectAll();
    // Not copy(): that would put LF line breaks on the clipboard.
    QGuiApplication::clipboard()->setText(all);
}

void Memo::enter()
{
    setFocus(Qt::TabFocusReason);
}

bool Memo::event(QEvent* e)
{
    // Refused, so the window's Ctrl+C shortcut (copy the whole report) wins.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_C && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            e->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(e);
}

} // namespace dovrina::controls
