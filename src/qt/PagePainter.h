#pragma once

// A printed page of the form, painted with QPainter: on the printer, or on an
// image in the tests. Every item is vector (paths, lines, text), so a PDF of it
// stays sharp at any zoom.
//
// What each item means (the Win32 front end paints the same):
// - coordinates are millimetres from the paper's top-left corner, not from the
//   printable area's;
// - Text: "DejaVu Sans" (any sans-serif without it) at `points`, bold or not,
//   in `colour`, its baseline at `baseline`; `x` is its left edge, its centre or
//   its right edge as `align` says, measured by the font's advance; one line,
//   never wrapped or clipped;
// - Shape: its fill first, then its outline. Solid fills with `fillColour`.
//   Hatch draws lines rising to the right at 45 degrees, `lineWidth` wide, in
//   `lineColour`, clipped to the shape; on any horizontal their crossings lie
//   `hatchSpacing` apart, and one of them runs through the box's top-left corner,
//   so that the same shape anywhere on the page shows the same hatch.
//   The outline (only where `lineWidth` > 0) is stroked centred on the box's
//   edge: the box itself, the box with corners of `radius`, or the ellipse
//   inscribed in the box. No hatch without a spacing and a width. With a `clip`
//   box, nothing of the shape (fill, hatch or outline) shows outside it;
// - Line: `width` wide, flat ends exactly at its two points, in `colour`;
//   none where `width` is 0.
// Later items cover earlier ones. Antialiased.

#include "form/Page.h"

#include <QtGlobal>

class QPainter;

namespace dovrina::qt {

// Paints `page` with `dotsPerMm` device pixels to the millimetre, the paper's corner at the
// painter's origin. The painter's state is left as it was.
void paintPage(QPainter& painter, const form::page::Page& page, qreal dotsPerMm);

} // namespace dovrina::qt
