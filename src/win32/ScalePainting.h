#pragma once

// What the calculator's risk scale and the goals window's mini scales paint alike.

#include "form/Layout.h"

#include <windows.h>

#include <vector>

namespace dovrina::win32 {

// A stretch of one row of pixels, [left, right) on row y.
struct PixelRun {
    int y;
    int left;
    int right;
};

// The pixels of a rounded square's outline in a `width` x `height` square: those whose centre
// lies within half a `pen` of its middle line, a rounded rectangle half a pen inside the square
// with corners of `radius` (all in device pixels). Computed rather than left to RoundRect, whose
// corners differ between Windows versions and Wine and from what the other painters draw.
std::vector<PixelRun> markerOutline(int width, int height, int pen, double radius);

// The risk marker as `look` draws it, its square at `square` (device pixels) on a window at
// `dpi`: its outline in `outline` ANDed with what lies beneath, so that it turns black over the
// bands; its inside, white ANDed, leaves them as they are.
void paintMarker(
    HDC dc, const form::layout::MarkerLook& look, const RECT& square, unsigned dpi, COLORREF outline);

} // namespace dovrina::win32
