#pragma once

// The layout is in pixels at 96 dpi; the window shows it at its monitor's dpi.

#include "form/Layout.h"

#include <windows.h>

namespace dovrina::win32 {

inline constexpr unsigned kDesignDpi = 96;

// The window's dpi; 96 where Windows cannot say (before Windows 10 1607).
unsigned dpiOf(HWND hwnd);

// GetSystemMetrics(`index`) for a window at `dpi`; the system dpi's value
// where Windows cannot say (before Windows 10 1607).
int systemMetricFor(int index, unsigned dpi);

// WM_DPICHANGED's last step: `hwnd` takes the outer rect Windows suggests in `lParam`.
void takeSuggestedRect(HWND hwnd, LPARAM lParam);

// A 96-dpi length at `dpi`, rounded to the nearest pixel.
int scaled(int length, unsigned dpi);
RECT scaled(const form::layout::Rect& rect, unsigned dpi);

} // namespace dovrina::win32
