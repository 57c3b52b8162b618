#pragma once

#include "controls/KeyPressEvent.h"

#include <QRadioButton>

namespace dovrina::controls {

// One of a group of exclusive buttons (the siblings in one parent). Checking
// an unchecked one unchecks the others without their handlers, makes it the
// group's only tab stop, then runs its click handler. Checking a checked one,
// and unchecking from code, run nothing.
class RadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit RadioButton(QWidget* parent = nullptr);

    NotifyHandler onClick;
    KeyPressHandler onKeyPress;

    void setChecked(bool checked);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void updateTabStop();
};

} // namespace dovrina::controls
