#include "win32/Focus.h"

namespace dovrina::win32 {

void enterControl(HWND control)
{
    if (!control)
        return;
    // The report is a multi-line edit: entered by Tab it is selected whole too, as Windows does.
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

bool tabFrom(HWND window, bool backward)
{
    const HWND focused = GetFocus();
    if (!focused || !IsChild(window, focused))
        return false;
    enterControl(GetNextDlgTabItem(window, focused, backward ? TRUE : FALSE));
    return true;
}

} // namespace dovrina::win32
