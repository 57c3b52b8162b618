#pragma once

#include <windows.h>

namespace dovrina::win32 {

// Registers the program's window class `name` once per run, with the arrow
// cursor and no class icon (the window's icons are set after its first paint).
// `background`: the brush Windows erases with, null where the window paints it all.
void registerWindowClass(const wchar_t* name, WNDPROC windowProc, HBRUSH background);

// The window procedure of a class whose windows belong to an object of type
// `T`: the object comes as CreateWindowExW's last argument, is kept in
// GWLP_USERDATA from WM_NCCREATE on, and gets every message from then on in
// `Handle`, until it clears GWLP_USERDATA. Before, or without an object, the
// system's default.
template <typename T, LRESULT (T::*Handle)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK windowProcOf(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? (self->*Handle)(hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace dovrina::win32
