#include "win32/Dpi.h"

namespace dovrina::win32 {

unsigned dpiOf(HWND hwnd)
{
    // Looked up at run time: older systems lack it, and so may mingw's import library.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow && hwnd) {
        const UINT dpi = getDpiForWindow(hwnd);
        if (dpi > 0)
            return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : kDesignDpi;
}

int systemMetricFor(int index, unsigned dpi)
{
    // Looked up at run time, as GetDpiForWindow above.
    using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
    static const auto getSystemMetricsForDpi = reinterpret_cast<GetSystemMetricsForDpiFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    return getSystemMetricsForDpi ? getSystemMetricsForDpi(index, dpi) : GetSystemMetrics(index);
}

int scaled(int length, unsigned dpi)
{
    return MulDiv(length, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

RECT scaled(const form::layout::Rect& rect, unsigned dpi)
{
    const int left = scaled(rect.left, dpi);
    const int top = scaled(rect.top, dpi);
    // Edges scaled, not sizes, so neighbours that touch at 96 dpi still touch.
    return { left, top, scaled(rect.left + rect.width, dpi), scaled(rect.top + rect.height, dpi) };
}

void takeSuggestedRect(HWND hwnd, LPARAM lParam)
{
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
        suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace dovrina::win32
