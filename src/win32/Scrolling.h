#pragma once

#include <windows.h>

namespace dovrina::win32 {

// Scroll bars for a client area smaller than the area the controls cover:
// the controls keep their places and the whole client area scrolls under
// the bars (the wheel too). The bars go away when the window is large enough.
class Scrolling
{
public:
    explicit Scrolling(HWND window)
        : m_window(window)
    { }

    // The area the controls cover, in device pixels, with the controls laid
    // out at the origin: the view goes back to the top left.
    void setContent(SIZE content);
    // After a change of the client area's size: shows or hides each bar, and
    // moves the view back where the window has grown past the content.
    void fit();
    // WM_HSCROLL (SB_HORZ) or WM_VSCROLL (SB_VERT).
    void scroll(int bar, WORD request);
    // WM_MOUSEWHEEL (vertical; horizontal where there is only a horizontal
    // bar) and WM_MOUSEHWHEEL.
    void wheel(short delta, bool horizontal);
    // Brings `rect` (client coordinates) into view where it can.
    void reveal(const RECT& rect);

private:
    void scrollTo(int bar, int position);
    int position(int bar) const;
    bool shown(int bar) const;

    HWND m_window;
    SIZE m_content {};
    POINT m_origin {}; // how far the view is scrolled
    int m_wheelRemainder[2] {};
    bool m_fitting = false;
};

} // namespace dovrina::win32
