#include "controls/RadioButton.h"

#include <QKeyEvent>

namespace dovrina::controls {

RadioButton::RadioButton(QWidget* parent)
    : QRadioButton(parent)
{
    setAutoExclusive(true);
    // Qt unchecks the old button first (its toggled(false)), then checks the new
    // one: only the button that becomes checked runs its handler.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        updateTabStop();
        if (checked && onClick)
            onClick();
    });
}

void RadioButton::setChecked(bool checked)
{
    if (checked == isChecked())
        return;
    if (checked) {
        QRadioButton::setChecked(true);
        return;
    }
    // Qt refuses to uncheck the checked button of an exclusive group.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    QRadioButton::setChecked(false);
    setAutoExclusive(exclusive);
}

void RadioButton::keyPressEvent(QKeyEvent* e)
{
    if (dropByKeyPress(onKeyPress, *e))
        return;
    QRadioButton::keyPressEvent(e);
}

// Only the checked button of the group is a tab stop; the others still take
// the focus from a click or from the group box's arrow keys.
void RadioButton::updateTabStop()
{
    QObject* group = parent();
    if (!group) {
        setFocusPolicy(isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        return;
    }
    const auto siblings = group->findChildren<RadioButton*>(Qt::FindDirectChildrenOnly);
    for (RadioButton* button : siblings)
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace dovrina::controls
