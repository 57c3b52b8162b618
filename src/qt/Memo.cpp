#include "qt/Memo.h"

#include "qt/Shortcuts.h"
#include "qt/Text.h"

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
    // setPlainText resets the view even when nothing changes.
    if (plain == withCrLf(toPlainText()))
        return;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_showing = true;
    setPlainText(plain);
    m_showing = false;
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
