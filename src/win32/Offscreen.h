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

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    SIZE m_size {};
};

} // namespace dovrina::win32
