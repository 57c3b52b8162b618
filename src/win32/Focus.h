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

} // namespace dovrina::win32
