#pragma once

#include "form/Layout.h"

#include <QGroupBox>
#include <QList>
#include <QPointer>

namespace dovrina::qt {

// A frame without caption whose arrow keys move the focus among its controls
// in tab order, wrapping, tab stops or not; a radio button reached this way
// becomes checked.
class GroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit GroupBox(QWidget* parent = nullptr);
    // Takes its place, name, hint, accessible name from its control in the layout.
    void design(const form::layout::Control& design);

    // The controls in their tab order within the box.
    void setArrowOrder(const QList<QWidget*>& controls);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QList<QPointer<QWidget>> m_order; // guarded: a control may go before the box
};

} // namespace dovrina::qt
