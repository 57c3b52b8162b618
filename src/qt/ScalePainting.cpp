#include "qt/ScalePainting.h"

#include <QPainter>

namespace dovrina::qt {

QImage markerImage(const form::layout::MarkerLook& look, const QColor& outline, qreal ratio)
{
    const QSize size(look.square.width, look.square.height);
    const int penWidth = look.pen;
    const qreal radius = look.radius;
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false); // AND needs whole pixels
    painter.setPen(QPen(outline, penWidth));
    painter.setBrush(Qt::white);
    // The pen straddles its path: half a pen in, the outline stays whole at any ratio.
    const qreal half = penWidth / 2.0;
    painter.drawRoundedRect(
        QRectF(half, half, size.width() - penWidth, size.height() - penWidth), radius, radius);
    return image;
}

} // namespace dovrina::qt
