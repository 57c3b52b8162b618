#pragma once

#include "form/Controls.h"
#include "win32/Control.h"

namespace dovrina::win32 {

// A push button bound to a form Button. None is the default button: Enter
// and Space press only the button that has the focus.
class Button : public Control
{
public:
    Button(const form::layout::Control& design, POINT offset, HWND parent, int id, const form::Button& model);

    void notified(WORD code) override;
    void press() const { m_model.userClicked(); }

private:
    const form::Button& m_model;
};

} // namespace dovrina::win32
