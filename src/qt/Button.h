#pragma once

#include "form/Controls.h"
#include "form/Layout.h"

#include <QPushButton>

namespace dovrina::qt {

// A push button for a form Button, never a default button: Enter (without
// Shift, Ctrl or Alt) and Space press it only while it has the focus.
class Button : public QPushButton
{
    Q_OBJECT
public:
    explicit Button(form::Button& model, QWidget* parent = nullptr);
    // Takes its place, name, hint, accessible name and caption from its control in the layout.
    void design(const form::layout::Control& design);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace dovrina::qt
