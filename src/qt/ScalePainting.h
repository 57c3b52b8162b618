#pragma once

// What the calculator's risk scale and the goals window's mini scales paint alike.

#include <QColor>
#include <QImage>
#include <QSize>

namespace dovrina::qt {

// The risk marker filling an image of `size`, at `ratio` device pixels per pixel: a rounded
// square whose outline, `penWidth` px of `outline`, lies inside the image's edges, white
// elsewhere. Drawn with a bitwise AND (RasterOp_SourceAndDestination), the white leaves the
// bands beneath as they are and the outline turns black over them. `radius`: the corners', in px.
QImage markerImage(QSize size, const QColor& outline, int penWidth, qreal radius, qreal ratio);

} // namespace dovrina::qt
