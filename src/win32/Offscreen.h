#pragma once

#include <windows.h>

namespace dovrina::win32 {

// A memory DC with a bitmap, kept from one paint to the next for a window
// that paints off screen first (no flicker): made anew for every paint they
// cost a few round trips to Wine's server each.
class Offscreen
{
public:
    Offscreen() = default;
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // The DC, its bitmap compatible with `target` and at least `size` large.
    HDC dc(HDC target, SIZE size);
    // After a change of dpi: the next paint makes one again.
    void drop();

    // WM_PAINT or WM_PRINTCLIENT of `hwnd`: `paint(dc, part)` draws at least `part` (client
    // pixels: what needs painting, all of it for WM_PRINTCLIENT) in the off-screen DC, and that
    // part alone is copied to the window in one go, so nothing flickers under a keystroke.
    template <typename Paint> void paintWindow(HWND hwnd, UINT msg, WPARAM wParam, Paint paint)
    {
        PAINTSTRUCT ps {};
        HDC target = msg == WM_PAINT ? BeginPaint(hwnd, &ps) : reinterpret_cast<HDC>(wParam);
        RECT client {};
        GetClientRect(hwnd, &client);
        RECT part = client;
        if (msg == WM_PAINT && !IntersectRect(&part, &client, &ps.rcPaint))
            part = {};
        HDC memory = dc(target, { client.right, client.bottom });
        paint(memory, part);
        BitBlt(target, part.left, part.top, part.right - part.left, part.bottom - part.top, memory, part.left,
            part.top, SRCCOPY);
        if (msg == WM_PAINT)
            EndPaint(hwnd, &ps);
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    SIZE m_size {};
};

} // namespace dovrina::win32
