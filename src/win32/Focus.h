#pragma once

#include <windows.h>

namespace dovrina::win32 {

// Puts the keyboard focus on `control` as Tab does: a field entered this way
// has its whole text selected.
void enterControl(HWND control);

// Moves the focus from `window`'s focused control to the next Tab stop
// (the previous one when `backward`), at once. False when no control of
// `window` has the focus.
bool tabFrom(HWND window, bool backward);

// A keyboard message (WM_KEYDOWN to WM_UNICHAR): the only ones IsDialogMessage
// does more with than dispatch them.
constexpr bool isKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

} // namespace dovrina::win32
