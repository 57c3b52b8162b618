/*
 * Keeps one memory DC and its bitmap between calls, replacing both only when a larger size is
 * asked for.
 */
#include "win32/Offscreen.h"

#include <algorithm>

namespace dovrina::win32 {

Offscreen::~Offscreen()
{
    drop();
}

HDC Offscreen::dc(HDC target, SIZE size)
{
    if (m_dc && m_size.cx >= size.cx && m_size.cy >= size.cy)
        return m_dc;
    // Each side grows on its own: 800x100 held and 300x400 asked gives 800x400.
    const SIZE grown { std::max({ m_size.cx, size.cx, 1L }), std::max({ m_size.cy, size.cy, 1L }) };
    drop();
    m_dc = CreateCompatibleDC(target);
    m_bitmap = CreateCompatibleBitmap(target, grown.cx, grown.cy);
    m_old = SelectObject(m_dc, m_bitmap);
    m_size = grown;
    return m_dc;
}

void Offscreen::drop()
{
    if (!m_dc)
        return;
    // A bitmap can't be deleted while selected into a DC.
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
    m_dc = nullptr;
    m_size = {};
}

} // namespace dovrina::win32
