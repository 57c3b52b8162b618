#pragma once

#include "form/Controls.h"
#include "win32/Control.h"

namespace dovrina::win32 {

// One of the exclusive sex buttons (BS_AUTORADIOBUTTON) bound to a form
// RadioButton. Windows unchecks the other button of the group itself and
// keeps only the checked one a Tab stop (BM_SETCHECK moves WS_TABSTOP).
class RadioButton : public Control, public form::CheckPeer
{
public:
    RadioButton(const form::layout::Control& design, POINT offset, HWND parent, int id, bool firstInGroup,
        form::RadioButton& model);
    ~RadioButton() override;

    void showChecked(bool checked) override;
    void notified(WORD code) override;

protected:
    std::optional<LRESULT> message(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    form::RadioButton& m_model;
};

} // namespace dovrina::win32
