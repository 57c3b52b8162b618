#pragma once

// What the calculator's risk scale and the goals window's mini scales paint alike.

#include "form/Layout.h"

#include <QColor>
#include <QImage>

namespace dovrina::qt {

// The risk marker filling an image of its look's square, at `ratio` device pixels per pixel: a
// rounded square whose outline, the look's pen of `outline`, lies inside the image's edges, white
// elsewhere. Drawn with a bitwise AND (RasterOp_SourceAndDestination), the white leaves the
// bands beneath as they are and the outline turns black over them.
QImage markerImage(const form::layout::MarkerLook& look, const QColor& outline, qreal ratio);

} // namespace dovrina::qt
