#include "win32/Focus.h"

namespace dovrina::win32 {

namespace {

// A keyboard message (WM_KEYDOWN to WM_UNICHAR): the only ones IsDialogMessage
// does more with than dispatch them.
constexpr bool isKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

} // namespace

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

bool dispatchWithDialogKeys(HWND window, MSG& msg)
{
    // Any other message IsDialogMessage would only dispatch, after its own IsChild (a round trip
    // under Wine); dispatched here, before a click's focus is looked at.
    if (!isKeyMessage(msg.message)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        return true;
    }
    return IsDialogMessageW(window, &msg) != FALSE;
}

} // namespace dovrina::win32
