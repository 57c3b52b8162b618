#include "qt/GroupBox.h"

#include "qt/Control.h"
#include "qt/RadioButton.h"

#include <QKeyEvent>

#include <utility>

namespace dovrina::qt {

GroupBox::GroupBox(QWidget* parent)
    : QGroupBox(parent)
{
    setTitle(QString());
}

void GroupBox::setArrowOrder(const QList<QWidget*>& controls)
{
    for (QWidget* control : std::as_const(m_order))
        if (control)
            control->removeEventFilter(this);
    m_order.clear();
    for (QWidget* control : controls) {
        control->installEventFilter(this);
        m_order.append(control);
    }
}

// Qt's own arrow keys move by geometry between radio buttons only, and on check
// boxes walk the whole window; here they walk the box's controls in tab order.
bool GroupBox::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    qsizetype step = 0;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return false;
    }
    const qsizetype count = m_order.size();
    const qsizetype from = m_order.indexOf(qobject_cast<QWidget*>(watched));
    if (from < 0)
        return false;
    // Tab stops or not, but never a control that cannot take the focus at all.
    for (qsizetype i = 1; i < count; ++i) {
        QWidget* next = m_order.at((from + step * i + count) % count);
        if (!next || !next->isEnabled() || next->isHidden())
            continue;
        next->setFocus(Qt::TabFocusReason);
        if (auto* radio = qobject_cast<RadioButton*>(next); radio && !radio->isChecked())
            radio->setChecked(true);
        break;
    }
    return true;
}

void GroupBox::design(const form::layout::Control& design)
{
    applyDesign(*this, design);
}

} // namespace dovrina::qt
