/*
 * Looks a window class up in the program's own module and registers it only if absent.
 */
#include "win32/WindowClass.h"

namespace dovrina::win32 {

void registerWindowClass(const wchar_t* name, WNDPROC windowProc, HBRUSH background)
{
    WNDCLASSEXW wc {};
    wc.cbSize = sizeof(WNDCLASSEXW);
    // A name already registered keeps its first procedure and brush; those passed now are ignored.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &wc))
        return;
    // Cleared again so that nothing from the lookup remains in fields not set below.
    wc = {};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

} // namespace dovrina::win32
