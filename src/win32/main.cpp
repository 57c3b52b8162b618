// The program: one window, a message loop, exit code 0 however it is closed.
#include "win32/Regional.h"
#include "win32/Window.h"

#include <windows.h>

namespace {

// The window's icons, title bar and taskbar sizes, from the program's icon resource (1) when it has
// one. Set after the first paint: decoding them, and the codecs a compressed frame loads, are not
// on the way to the window's first sight.
void setIcons(HWND window)
{
    const HINSTANCE self = GetModuleHandleW(nullptr);
    const struct {
        WPARAM which;
        int size;
    } icons[] = { { ICON_BIG, GetSystemMetrics(SM_CXICON) }, { ICON_SMALL, GetSystemMetrics(SM_CXSMICON) } };
    for (const auto& icon : icons)
        if (HANDLE image = LoadImageW(self, MAKEINTRESOURCEW(1), IMAGE_ICON, icon.size, icon.size, LR_SHARED))
            SendMessageW(window, WM_SETICON, icon.which, reinterpret_cast<LPARAM>(image));
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    dovrina::win32::refreshDecimalSymbol();
    dovrina::win32::Window window;
    window.show(showCommand);
    setIcons(window.hwnd());
    MSG msg {};
    // GetMessage gives 0 on WM_QUIT and -1 on failure: either ends the run.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (window.translate(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
