/*
 * Draws the marker's outline in two steps: markerOutline() works out, without a DC, which pixels
 * belong to it as horizontal runs, and paintMarker() scales the look to the dpi and blits each
 * run. Pixels inside the outline are in no run and so are never touched.
 */
#include "win32/ScalePainting.h"

#include "win32/Dpi.h"

#include <algorithm>
#include <cmath>

namespace dovrina::win32 {

namespace {

// The brush ANDed with the destination (a ternary raster operation, "DPa").
constexpr DWORD kPatternAndDestination = 0x00A000C9;

} // namespace

std::vector<PixelRun> markerOutline(int width, int height, int pen, double radius)
{
    std::vector<PixelRun> runs;
    if (width <= 0 || height <= 0 || pen <= 0)
        return runs;
    const double half = pen / 2.0;
    // The middle line's half sizes, about the square's centre.
    const double halfWidth = (width - pen) / 2.0;
    const double halfHeight = (height - pen) / 2.0;
    // A radius larger than the middle line's half size would turn the corner arcs inside out, so
    // it is capped there.
    const double r = std::clamp(radius, 0.0, std::max(0.0, std::min(halfWidth, halfHeight)));
    for (int y = 0; y < height; ++y) {
        int from = -1;
        // One step past the last column, where `on` stays false, closes a run that reaches the
        // right edge. A 5 x 5 square with pen 1 and radius 0 gives [0, 5) on row 0, then [0, 1)
        // and [4, 5) on row 1.
        for (int x = 0; x <= width; ++x) {
            bool on = false;
            if (x < width) {
                // The distance from the pixel's centre to the middle line, less inside it.
                const double qx = std::abs(x + 0.5 - width / 2.0) - (halfWidth - r);
                const double qy = std::abs(y + 0.5 - height / 2.0) - (halfHeight - r);
                const double distance
                    = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
                on = std::abs(distance) <= half;
            }
            if (on && from < 0)
                from = x;
            if (!on && from >= 0) {
                runs.push_back({ y, from, x });
                from = -1;
            }
        }
    }
    return runs;
}

void paintMarker(
    HDC dc, const form::layout::MarkerLook& look, const RECT& square, unsigned dpi, COLORREF outline)
{
    // At least one pixel, since a pen of 0 gives no runs and the marker would vanish.
    const int pen = std::max(1, scaled(look.pen, dpi));
    const double radius = look.radius * static_cast<double>(dpi) / kDesignDpi;
    HBRUSH brush = CreateSolidBrush(outline);
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    for (const PixelRun& run :
        markerOutline(square.right - square.left, square.bottom - square.top, pen, radius))
        PatBlt(
            dc, square.left + run.left, square.top + run.y, run.right - run.left, 1, kPatternAndDestination);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}

} // namespace dovrina::win32
