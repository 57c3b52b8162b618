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

// The last step of a window's loop for `msg`, one of `window`'s own or of its
// controls': the dialog keys (Tab and the arrows between the controls, Esc as
// IDCANCEL, Space to a button) through IsDialogMessage, any other message
// dispatched. True: it is done with.
bool dispatchWithDialogKeys(HWND window, MSG& msg);

} // namespace dovrina::win32
