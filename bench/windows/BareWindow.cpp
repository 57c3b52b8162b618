// The yardstick for the Windows program's start-up: the least Win32 window
// like it (same outer size and place, one menu with one command, the same
// manifest for the common controls and per-monitor dpi), nothing else.
// With --idle it shows nothing and waits: the start-up bench keeps Wine's
// desktop up with it between the runs it times.
#include <windows.h>

namespace {

constexpr wchar_t kClassName[] = L"BareWindow";
constexpr UINT kQuit = 1; // the one command: "esci"

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kQuit)
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand)
{
    MSG msg {};
    if (lstrcmpW(commandLine, L"--idle") == 0) {
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
        return 0;
    }

    WNDCLASSEXW wc {};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);

    HMENU bar = CreateMenu();
    HMENU options = CreatePopupMenu();
    AppendMenuW(options, MF_STRING, kQuit, L"esci");
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(options), L"opzioni");

    // The program's outer size and place at 96 dpi.
    HWND hwnd = CreateWindowExW(
        0, kClassName, L"Bare", WS_OVERLAPPEDWINDOW, 207, 141, 442, 332, nullptr, bar, instance, nullptr);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, showCommand);
    UpdateWindow(hwnd);
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
