#pragma once

// What the calculator's risk scale and the goals window's mini scales paint alike.

#include <windows.h>

namespace dovrina::win32 {

// The risk marker: a rounded square, its outline `penWidth` px of `outline`
// and its inside white, both ANDed with what lies beneath (R2_MASKPEN): the
// inside leaves the bands as they are and the outline turns black over them.
// `corner`: the rounding's ellipse, in px, as RoundRect takes it.
void paintMarker(HDC dc, const RECT& r, COLORREF outline, int penWidth, int corner);

} // namespace dovrina::win32
