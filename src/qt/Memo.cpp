#include "qt/Memo.h"

#include "qt/Clipboard.h"
#include "qt/ContextMenu.h"
#include "qt/Control.h"
#include "qt/Fonts.h"
#include "qt/Menu.h"
#include "qt/Text.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

#include <limits>

namespace dovrina::qt {

namespace {

QString withCrLf(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// Events that leave the document alone: painting, geometry, hover, timers,
// state changes. Anything else (keys, focus, mouse, input methods, menus)
// works on the document, which must hold what is shown first.
bool needsDocument(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::MetaCall:
    case QEvent::Timer:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::ToolTip:
    case QEvent::StatusTip:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::ZOrderChange:
    case QEvent::DynamicPropertyChange:
        return false;
    default:
        return true;
    }
}

// The format of the surface a painter paints on, so cached renderings blend
// their text exactly as painting there directly would.
QImage::Format surfaceFormat(QPainter& painter)
{
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image)
        return static_cast<const QImage*>(device)->format();
    if (device && device->devType() == QInternal::Pixmap)
        return static_cast<const QPixmap*>(device)->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                      : QImage::Format_RGB32;
    return QImage::Format_RGB32;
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
        if (m_showing)
            return;
        m_shown = toPlainText();
        m_model.userChanged(fromQt(withCrLf(m_shown)));
    });
    m_idle.setSingleShot(true);
    m_idle.setInterval(250);
    connect(&m_idle, &QTimer::timeout, this, &Memo::updateDocument);
    m_model.attach(this);
}

Memo::~Memo()
{
    m_model.attach(nullptr);
}

void Memo::showText(const std::string& text)
{
    QString shown = toQt(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (shown == m_shown)
        return;
    m_shown = std::move(shown);
    m_stale = true;
    viewport()->update();
    // Where the document is in use, it follows before the next event.
    if (hasFocus() || QAccessible::isActive())
        QMetaObject::invokeMethod(this, &Memo::updateDocument, Qt::QueuedConnection);
    else
        m_idle.start();
}

void Memo::updateDocument()
{
    if (!m_stale)
        return;
    m_stale = false;
    m_idle.stop();
    if (m_shown == toPlainText())
        return;
    m_showing = true;
    replaceChangedLines(m_shown.split(QLatin1Char('\n')));
    m_showing = false;
}

void Memo::enter()
{
    updateDocument();
    setFocus(Qt::TabFocusReason);
}

void Memo::selectAll()
{
    updateDocument();
    QPlainTextEdit::selectAll();
}

QString Memo::text()
{
    updateDocument();
    return withCrLf(toPlainText());
}

bool Memo::event(QEvent* e)
{
    if (m_stale && needsDocument(e->type()))
        updateDocument();
    // Refused, so the window's Ctrl+C shortcut (copy the whole report) wins.
    if (refuseCtrlCOverride(e))
        return true;
    return QPlainTextEdit::event(e);
}

bool Memo::viewportEvent(QEvent* e)
{
    if (m_stale && e->type() == QEvent::Paint && paintShown())
        return true;
    if (m_stale && needsDocument(e->type()))
        updateDocument();
    return QPlainTextEdit::viewportEvent(e);
}

// Pasting reads the clipboard's text once, as a copy, and inserts that. The
// editor's own paste keeps asking the clipboard's data object, which a hung or
// changing clipboard owner can delete while it waits: the program crashed.
void Memo::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    updateDocument();
    insertLimited(clipboardText(mode));
}

qsizetype Memo::userRoom() const
{
    const QTextCursor cursor = textCursor();
    const qsizetype length = document()->characterCount() - 1; // less the end-of-text mark
    const qsizetype limit = m_model.maxLength() > 0 ? m_model.maxLength() : std::numeric_limits<int>::max();
    return limit - (length - (cursor.selectionEnd() - cursor.selectionStart()));
}

void Memo::insertLimited(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text = leftWhole(text, userRoom());
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

static bool hasPrintable(const QString& text)
{
    for (const char32_t c : text.toUcs4())
        if (QChar::isPrint(c))
            return true;
    return false;
}

void Memo::keyPressEvent(QKeyEvent* e)
{
    if (e == QKeySequence::Paste) {
        pasteFrom(QClipboard::Clipboard);
        e->accept();
        return;
    }
    // A typed character (or line break) that does not fit goes nowhere. Counted in
    // UTF-16 units, as the limit is: an emoji takes two.
    const bool lineBreak = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool types = lineBreak || hasPrintable(e->text());
    if (types && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const qsizetype needed = lineBreak ? 1 : e->text().size();
        if (needed > userRoom()) {
            e->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

// Text composed by an input method goes in within the limit too.
void Memo::inputMethodEvent(QInputMethodEvent* e)
{
    if (!e->commitString().isEmpty()) {
        const QString fits = leftWhole(e->commitString(), userRoom());
        if (fits.size() != e->commitString().size()) {
            QInputMethodEvent cut(e->preeditString(), e->attributes());
            cut.setCommitString(fits, e->replacementStart(), e->replacementLength());
            QPlainTextEdit::inputMethodEvent(&cut);
            e->accept();
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(e);
}

// The middle button pastes the selection where it is pressed, as the editor
// would, but through the same single read of the text.
void Memo::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
        && !isReadOnly()) {
        updateDocument();
        setTextCursor(cursorForPosition(e->position().toPoint()));
        e->accept();
        return;
    }
    if (e->button() == Qt::LeftButton) {
        const QTextCursor selection = textCursor();
        const int at = cursorForPosition(e->position().toPoint()).position();
        m_pressOnSelection
            = selection.hasSelection() && at >= selection.selectionStart() && at <= selection.selectionEnd();
    }
    QPlainTextEdit::mousePressEvent(e);
}

// While the left button is held outside the report, the editor's auto-scroll
// timer sends mouse moves of its own. A text drag started by one of them never
// sees the button's release under X11: the window stays in the drag, taking
// every click and key. A drag from the selection starts on the user's moves.
void Memo::mouseMoveEvent(QMouseEvent* e)
{
    if (m_inTimer && m_pressOnSelection)
        return;
    QPlainTextEdit::mouseMoveEvent(e);
}

void Memo::timerEvent(QTimerEvent* e)
{
    const bool outer = m_inTimer;
    m_inTimer = true;
    QPlainTextEdit::timerEvent(e);
    m_inTimer = outer;
}

void Memo::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
        && !isReadOnly()) {
        pasteFrom(QClipboard::Selection);
        e->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(e);
}

void Memo::contextMenuEvent(QContextMenuEvent* e)
{
    updateDocument();
    // The menu's "Incolla" goes through the same single read of the text.
    createEditMenu(this, [this] { pasteFrom(QClipboard::Clipboard); })->popup(e->globalPos());
}

// What is dropped on the report: its text, within the limit.
void Memo::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText())
        insertLimited(source->text());
}

// The text shown, painted as the editor paints its blocks when unscrolled,
// without caret or selection: what it shows once the document has the text.
bool Memo::paintShown()
{
    QPainter painter(viewport());
    ReportPainter::Style style {
        .font = document()->defaultFont(),
        .option = document()->defaultTextOption(),
        .margin = document()->documentMargin(),
        .width = viewport()->width(),
        .text = palette().text().color(),
        .base = viewport()->palette().color(viewport()->backgroundRole()),
        .ratio = viewport()->devicePixelRatioF(),
        .format = surfaceFormat(painter),
        .fakeBold = m_fakeBold,
    };
    if (const auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout()))
        style.cursorWidth = layout->cursorWidth();
    return m_painter.paint(painter, m_shown.split(QLatin1Char('\n')), style);
}

void Memo::paintEvent(QPaintEvent* e)
{
    QPlainTextEdit::paintEvent(e);
    if (m_fakeBold)
        paintTextAgain(e->rect());
}

// The second pass of a bold drawn by hand: the text of the blocks the editor has just painted,
// again 1 px to the right, under the same clip; selected text in its own colour, on the
// selection the first pass painted. The caret and backgrounds are the first pass's.
void Memo::paintTextAgain(const QRect& area)
{
    QPainter painter(viewport());
    QPointF offset = contentOffset();
    const qreal widest = std::max(
        static_cast<qreal>(viewport()->width()), document()->documentLayout()->documentSize().width());
    QRect clip = area;
    clip.setRight(std::min(
        clip.right(), static_cast<int>(offset.x() + widest - document()->documentMargin() + cursorWidth())));
    painter.setClipRect(clip);
    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    painter.setPen(context.palette.text().color());
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && offset.y() <= viewport()->height();
         block = block.next()) {
        const QRectF place = blockBoundingRect(block).translated(offset);
        if (block.isVisible() && place.bottom() >= clip.top() && place.top() <= clip.bottom()) {
            QList<QTextLayout::FormatRange> selected;
            for (const QAbstractTextDocumentLayout::Selection& range : context.selections) {
                const int start = range.cursor.selectionStart() - block.position();
                const int end = range.cursor.selectionEnd() - block.position();
                if (start >= block.length() || end <= 0 || end <= start)
                    continue;
                QTextCharFormat text;
                if (range.format.hasProperty(QTextFormat::ForegroundBrush))
                    text.setForeground(range.format.foreground());
                selected.append({ start, end - start, text });
            }
            block.layout()->draw(&painter, offset + QPointF(1, 0), selected, clip);
        }
        offset.ry() += place.height();
    }
}

// A new report mostly changes its figures and keeps its advice: rewriting only
// the lines between the unchanged first and last ones, one line at a time, lets
// the text layout lay out and repaint just those. The result is what
// setPlainText would give: the text, no undo history, the caret at the start.
void Memo::replaceChangedLines(const QStringList& lines)
{
    QTextDocument* doc = document();
    const int oldCount = doc->blockCount();
    const int newCount = static_cast<int>(lines.size());
    int first = 0;
    while (first < oldCount && first < newCount && doc->findBlockByNumber(first).text() == lines[first])
        ++first;
    int kept = 0; // unchanged lines at the end
    while (kept < oldCount - first && kept < newCount - first
        && doc->findBlockByNumber(oldCount - 1 - kept).text() == lines[newCount - 1 - kept])
        ++kept;

    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    const int oldEnd = oldCount - kept;
    const int newEnd = newCount - kept;
    const int paired = std::min(oldEnd, newEnd);
    for (int i = first; i < paired; ++i) {
        const QTextBlock block = doc->findBlockByNumber(i);
        if (block.text() == lines[i])
            continue;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(lines[i]);
    }
    if (newEnd > paired) {
        // New lines go in after the last paired one (or before the first line).
        if (paired > 0) {
            const QTextBlock block = doc->findBlockByNumber(paired - 1);
            cursor.setPosition(block.position() + block.length() - 1);
            cursor.insertText(QLatin1Char('\n') + lines.mid(paired, newEnd - paired).join(QLatin1Char('\n')));
        } else {
            cursor.setPosition(0);
            cursor.insertText(lines.mid(0, newEnd).join(QLatin1Char('\n')) + QLatin1Char('\n'));
        }
    } else if (oldEnd > paired) {
        // Lines that are gone, with the line break before them (or after, at the start).
        const QTextBlock from = doc->findBlockByNumber(paired);
        const QTextBlock to = doc->findBlockByNumber(oldEnd - 1);
        if (paired > 0) {
            cursor.setPosition(from.position() - 1);
            cursor.setPosition(to.position() + to.length() - 1, QTextCursor::KeepAnchor);
        } else {
            cursor.setPosition(0);
            cursor.setPosition(
                std::min(to.position() + to.length(), doc->characterCount() - 1), QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    }
    // Lines keep their shaped glyphs between paints; otherwise every paint
    // shapes every line of the report again.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    doc->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
}

void Memo::design(const form::layout::Control& design)
{
    applyDesign(*this, design);
    QFont face = fontOf(design.font);
    // The bitmap face has no bold, and the field face's bold is no heavier than its regular at
    // this size: the window face, drawn twice (paintEvent), with room for the second pass.
    m_fakeBold = design.font == form::layout::Font::WindowBold && windowFontNeedsFakeBold();
    if (m_fakeBold)
        face.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    setFont(face);
}

} // namespace dovrina::qt
