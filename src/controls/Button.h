#pragma once

#include "controls/KeyPressEvent.h"

#include <QPushButton>

namespace dovrina::controls {

// A push button that is never a default button: Enter (without Shift, Ctrl
// or Alt) and Space press it only while it has the focus.
class Button : public QPushButton
{
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);

    NotifyHandler onClick;

    // Runs the click handler from code, without moving the focus.
    void press();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace dovrina::controls
