#include "win32/Scrolling.h"

#include "win32/Dpi.h"

#include <algorithm>

namespace dovrina::win32 {

namespace {

// A line of the arrows and one notch of the wheel: a field's height at 96 dpi.
int lineOf(HWND window)
{
    return scaled(16, dpiOf(window));
}

} // namespace

void Scrolling::setContent(SIZE content)
{
    m_content = content;
    m_origin = {};
    for (const int bar : { SB_HORZ, SB_VERT }) {
        SCROLLINFO info { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0 };
        SetScrollInfo(m_window, bar, &info, FALSE);
    }
    fit();
}

void Scrolling::fit()
{
    // A bar that appears or goes resizes the client area: that WM_SIZE is this one's.
    if (m_fitting)
        return;
    m_fitting = true;
    // The room without bars decides: one bar's thickness can make the other needed, and
    // judging by the client area alone would keep both once both were shown.
    // The bars' thickness at the window's own dpi, which may not be the system's.
    const unsigned dpi = dpiOf(m_window);
    const int barWidth = systemMetricFor(SM_CXVSCROLL, dpi);
    const int barHeight = systemMetricFor(SM_CYHSCROLL, dpi);
    RECT client {};
    GetClientRect(m_window, &client);
    const int roomX = client.right + (shown(SB_VERT) ? barWidth : 0);
    const int roomY = client.bottom + (shown(SB_HORZ) ? barHeight : 0);
    bool horizontal = m_content.cx > roomX;
    bool vertical = m_content.cy > roomY;
    horizontal = horizontal || (vertical && m_content.cx > roomX - barWidth);
    vertical = vertical || (horizontal && m_content.cy > roomY - barHeight);
    const int pages[] = { roomX - (vertical ? barWidth : 0), roomY - (horizontal ? barHeight : 0) };
    const LONG extents[] = { m_content.cx, m_content.cy };
    for (const int bar : { SB_HORZ, SB_VERT }) {
        SCROLLINFO info { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, std::max(0L, extents[bar] - 1),
            static_cast<UINT>(std::max(0, pages[bar])), 0, 0 };
        SetScrollInfo(m_window, bar, &info, TRUE);
    }
    // The system clamps the positions to the new ranges: follow them.
    for (const int bar : { SB_HORZ, SB_VERT })
        scrollTo(bar, position(bar));
    m_fitting = false;
}

void Scrolling::scroll(int bar, WORD request)
{
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 };
    GetScrollInfo(m_window, bar, &info);
    const int page = static_cast<int>(info.nPage);
    int target = info.nPos;
    switch (request) {
    case SB_LINEUP:
        target -= lineOf(m_window);
        break;
    case SB_LINEDOWN:
        target += lineOf(m_window);
        break;
    case SB_PAGEUP:
        target -= page;
        break;
    case SB_PAGEDOWN:
        target += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        target = info.nTrackPos;
        break;
    case SB_TOP:
        target = info.nMin;
        break;
    case SB_BOTTOM:
        target = info.nMax;
        break;
    default:
        return;
    }
    SCROLLINFO moved { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, target, 0 };
    SetScrollInfo(m_window, bar, &moved, TRUE);
    scrollTo(bar, position(bar));
}

void Scrolling::wheel(short delta, bool horizontal)
{
    int bar = horizontal ? SB_HORZ : SB_VERT;
    if (!horizontal && !shown(SB_VERT) && shown(SB_HORZ))
        bar = SB_HORZ;
    if (!shown(bar))
        return;
    // Fine-grained wheels send less than a notch at a time: keep the rest.
    int& remainder = m_wheelRemainder[bar == SB_HORZ ? 0 : 1];
    remainder += delta;
    const int notches = remainder / WHEEL_DELTA;
    remainder -= notches * WHEEL_DELTA;
    if (notches == 0)
        return;
    // Up (positive) shows what lies above; a horizontal wheel to the right, what lies right.
    const int lines = horizontal ? notches : -notches;
    SCROLLINFO moved { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position(bar) + lines * 3 * lineOf(m_window),
        0 };
    SetScrollInfo(m_window, bar, &moved, TRUE);
    scrollTo(bar, position(bar));
}

void Scrolling::reveal(const RECT& rect)
{
    RECT client {};
    GetClientRect(m_window, &client);
    const auto into = [](int position, int from, int to, int size) {
        if (from < 0)
            return position + from;
        if (to > size)
            return position + std::min(from, to - size);
        return position;
    };
    for (const int bar : { SB_HORZ, SB_VERT }) {
        if (!shown(bar))
            continue;
        const int target = bar == SB_HORZ ? into(position(bar), rect.left, rect.right, client.right)
                                          : into(position(bar), rect.top, rect.bottom, client.bottom);
        SCROLLINFO moved { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, target, 0 };
        SetScrollInfo(m_window, bar, &moved, TRUE);
        scrollTo(bar, position(bar));
    }
}

// Moves the children and the painted area so that the view starts at `to`.
void Scrolling::scrollTo(int bar, int to)
{
    LONG& origin = bar == SB_HORZ ? m_origin.x : m_origin.y;
    const int by = origin - to;
    if (by == 0)
        return;
    origin = to;
    ScrollWindowEx(m_window, bar == SB_HORZ ? by : 0, bar == SB_VERT ? by : 0, nullptr, nullptr, nullptr,
        nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    // The window's pending update region is scrolled too (under Wine also kept where it was), the
    // children's beneath it are not, and the window erases the whole of it through its children:
    // each child must repaint wherever that erasing reaches it, or a hole is left.
    HRGN pending = CreateRectRgn(0, 0, 0, 0);
    if (GetUpdateRgn(m_window, pending, FALSE) > NULLREGION)
        RedrawWindow(m_window, nullptr, pending, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    DeleteObject(pending);
}

int Scrolling::position(int bar) const
{
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0 };
    GetScrollInfo(m_window, bar, &info);
    return info.nPos;
}

bool Scrolling::shown(int bar) const
{
    return (GetWindowLongW(m_window, GWL_STYLE) & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

} // namespace dovrina::win32
