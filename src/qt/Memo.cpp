#include "qt/Memo.h"

#include "qt/Shortcuts.h"
#include "qt/Text.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace dovrina::qt {

namespace {

QString withCrLf(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

} // namespace

Memo::Memo(form::Memo& model, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_model(model)
{
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_model.userChanged(fromQt(withCrLf(toPlainText())));
    });
    m_model.attach(this);
}

Memo::~Memo()
{
    m_model.attach(nullptr);
}

void Memo::showText(const std::string& text)
{
    const bool scheduled = m_pending.has_value();
    m_pending = toQt(text);
    if (!scheduled)
        QMetaObject::invokeMethod(this, &Memo::showPending, Qt::QueuedConnection);
}

void Memo::showPending()
{
    if (!m_pending)
        return;
    QString plain = std::move(*m_pending);
    m_pending.reset();
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (plain == toPlainText())
        return;
    m_showing = true;
    replaceChangedLines(plain.split(QLatin1Char('\n')));
    m_showing = false;
}

// A new report mostly changes its figures and keeps its advice: rewriting only
// the lines that differ spares laying out and painting the rest. The result is
// what setPlainText would give: the text, no undo history, the caret at the start.
void Memo::replaceChangedLines(const QStringList& lines)
{
    QTextDocument* doc = document();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    const int kept = std::min(static_cast<int>(lines.size()), doc->blockCount());
    for (int i = 0; i < kept; ++i) {
        const QTextBlock block = doc->findBlockByNumber(i);
        if (block.text() == lines[i])
            continue;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(lines[i]);
    }
    const QTextBlock last = doc->findBlockByNumber(kept - 1);
    cursor.setPosition(last.position() + last.length() - 1);
    if (lines.size() > kept) {
        cursor.insertText(QLatin1Char('\n') + lines.mid(kept).join(QLatin1Char('\n')));
    } else if (doc->blockCount() > kept) {
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
}

void Memo::enter()
{
    showPending();
    setFocus(Qt::TabFocusReason);
}

void Memo::selectAll()
{
    showPending();
    QPlainTextEdit::selectAll();
}

QString Memo::text()
{
    showPending();
    return withCrLf(toPlainText());
}

bool Memo::event(QEvent* e)
{
    // Whatever the widget does next (paint, a key, a screen reader's question)
    // sees the report the form holds.
    if (e->type() != QEvent::MetaCall)
        showPending();
    // Refused, so the window's Ctrl+C shortcut (copy the whole report) wins.
    if (refuseCtrlCOverride(e))
        return true;
    return QPlainTextEdit::event(e);
}

} // namespace dovrina::qt
