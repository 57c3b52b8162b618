#include "win32/Focus.h"

#include "win32/Button.h"
#include "win32/Errors.h"

namespace dovrina::win32 {

namespace {

// A keyboard message (WM_KEYDOWN to WM_UNICHAR): the only ones IsDialogMessage
// does more with than dispatch them.
constexpr bool isKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

// Windows hides the focus rectangles until a key is used; a Tab through IsDialogMessage shows
// them. `window`, a top-level one, passes it on to all its controls.
void showFocusCues(HWND window)
{
    SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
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
    // Enter moves on here too, and shows where it went as Tab does.
    showFocusCues(window);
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

bool Focus::activate(WPARAM wParam)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focused = GetFocus();
        if (focused && IsChild(m_window, focused))
            m_last = focused;
        return false;
    }
    if (HIWORD(wParam)) // minimised
        return false;
    // Back where it was, after a message box, a dialog or a switch to another program.
    if (m_last && IsWindow(m_last))
        SetFocus(m_last);
    else
        enterControl(GetNextDlgTabItem(m_window, nullptr, FALSE));
    return true;
}

void Focus::passOn()
{
    if (m_last && IsWindow(m_last))
        SetFocus(m_last);
}

void Focus::show(HWND control)
{
    if (!control)
        return;
    enterControl(control);
    showFocusCues(m_window);
}

bool Focus::enter(MSG& msg, Control* control)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN || msg.hwnd == m_window)
        return false;
    if (auto* button = dynamic_cast<Button*>(control)) {
        const bool modified = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0;
        if (!modified)
            guarded([button] { button->press(); });
        return true;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

} // namespace dovrina::win32
