#pragma once

#include "form/Controls.h"
#include "form/Layout.h"
#include "qt/ReportPainter.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QTimer>

namespace dovrina::qt {

// The report, showing a form Memo. The form keeps the text with CR LF line
// breaks; the widget keeps LF inside and reports the user's edits with CR LF.
//
// The report is rewritten on every key typed in a field, and laying out a
// text document is the costliest part of a keystroke. So a text written by
// the program is first only painted, line by line from a cache, exactly as the
// editor would paint it; the editor's document takes it when the user or a
// screen reader reaches for the report, or once typing pauses.
//
// Its font role is bold; where the window face has no bold of its own, the
// text is drawn twice, 1 px apart, as the value labels draw theirs.
class Memo : public QPlainTextEdit, public form::MemoPeer
{
    Q_OBJECT
public:
    explicit Memo(form::Memo& model, QWidget* parent = nullptr);
    // Takes its place, name, hint, accessible name and font from its control in the layout.
    void design(const form::layout::Control& design);
    ~Memo() override;

    void showText(const std::string& text) override;
    void enter() override;
    void selectAll() override;

    // What the widget shows, lines joined with CR LF.
    QString text();
    // Brings the editor's document up to the text shown.
    void updateDocument();

protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    void pasteFrom(QClipboard::Mode mode);
    // UTF-16 units the user may still add within the form's limit (typed,
    // pasted or dropped); the program's own writes are not bound by it.
    qsizetype userRoom() const;
    void insertLimited(QString text);
    bool paintShown();
    void paintTextAgain(const QRect& area);
    void replaceChangedLines(const QStringList& lines);

    form::Memo& m_model;
    QString m_shown; // LF line breaks
    bool m_stale = false; // the document is behind m_shown
    bool m_showing = false; // the document is being changed by the program
    bool m_pressOnSelection = false; // the left button went down on selected text
    bool m_inTimer = false; // in the editor's own timers (auto-scroll moves)
    bool m_fakeBold = false; // bold drawn by hand: the text twice, 1 px apart
    QTimer m_idle; // typing has paused
    ReportPainter m_painter;
};

} // namespace dovrina::qt
