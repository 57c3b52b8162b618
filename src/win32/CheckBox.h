#pragma once

#include "form/Controls.h"
#include "win32/Control.h"

namespace dovrina::win32 {

// A two-state check box (BS_AUTOCHECKBOX) bound to a form CheckBox: the
// user's ticks reach the form, the form's writes are shown without a click
// coming back, and typed characters go through the box's key handler.
class CheckBox : public Control, public form::CheckPeer
{
public:
    CheckBox(const form::layout::Control& design, POINT offset, HWND parent, int id, bool firstInGroup,
        form::CheckBox& model);
    ~CheckBox() override;

    void showChecked(bool checked) override;
    void notified(WORD code) override;

protected:
    std::optional<LRESULT> message(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    form::CheckBox& m_model;
};

} // namespace dovrina::win32
