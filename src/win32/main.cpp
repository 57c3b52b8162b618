// The program: one window, a message loop, exit code 0 however it is closed.
#include "win32/Regional.h"
#include "win32/Window.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    dovrina::win32::refreshDecimalSymbol();
    dovrina::win32::Window window;
    window.show(showCommand);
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
