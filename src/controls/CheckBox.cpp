#include "controls/CheckBox.h"

#include <QKeyEvent>

namespace dovrina::controls {

CheckBox::CheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    // toggled, not clicked: it also fires for writes from code, and only on a change.
    connect(this, &QAbstractButton::toggled, this, [this] {
        if (onClick)
            onClick();
    });
}

void CheckBox::setChecked(bool checked)
{
    if (checked == isChecked())
        return;
    QCheckBox::setChecked(checked);
}

void CheckBox::keyPressEvent(QKeyEvent* e)
{
    if (dropByKeyPress(onKeyPress, *e))
        return;
    // QCheckBox ignores Enter, so it never toggles the box and goes on to the parent.
    QCheckBox::keyPressEvent(e);
}

} // namespace dovrina::controls
