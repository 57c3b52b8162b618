#pragma once

#include <windows.h>

namespace dovrina::win32 {

// Registers the program's window class `name` once per run, with the arrow
// cursor and no class icon (the window's icons are set after its first paint).
// `background`: the brush Windows erases with, null where the window paints it all.
void registerWindowClass(const wchar_t* name, WNDPROC windowProc, HBRUSH background);

} // namespace dovrina::win32
