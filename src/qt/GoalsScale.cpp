#include "qt/GoalsScale.h"

#include "form/GoalsLayout.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace dovrina::qt {

namespace {

// A plain widget is a "filler" to screen readers, which pass over it as layout.
QAccessibleInterface* chartInterface(const QString&, QObject* object)
{
    if (auto* scale = qobject_cast<GoalsScale*>(object))
        return new QAccessibleWidget(scale, QAccessible::Chart);
    return nullptr;
}

// The outline, white elsewhere: ANDed, white leaves the bands as they are and
// the navy outline turns black over them, as on the calculator's scale.
QImage markerImage(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false); // AND needs whole pixels
    const form::layout::Colour outline = form::layout::kNavy;
    painter.setPen(QPen(QColor(outline.rgb.red, outline.rgb.green, outline.rgb.blue), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(0, 0, size.width() - 1, size.height() - 1), 2, 2);
    return image;
}

} // namespace

GoalsScale::GoalsScale(QWidget* parent)
    : QWidget(parent)
{
    static const bool chartRole = (QAccessible::installFactory(chartInterface), true);
    (void)chartRole;
    for (const form::goals::MiniBar& bar : form::goals::miniBars()) {
        const form::layout::Rect& r = bar.rect;
        m_bands.append({ QRect(r.left, r.top, r.width, r.height),
            QColor(bar.colour.rgb.red, bar.colour.rgb.green, bar.colour.rgb.blue) });
    }
}

void GoalsScale::setMarker(const form::layout::Rect& marker)
{
    const QRect next(marker.left, marker.top, marker.width, marker.height);
    if (next == m_marker)
        return;
    update(m_marker);
    m_marker = next;
    update(m_marker);
}

void GoalsScale::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    for (const Band& band : m_bands)
        painter.fillRect(band.rect, band.colour);
    if (m_marker.isEmpty())
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (m_markerImage.isNull() || m_markerImage.devicePixelRatio() != ratio
        || m_markerImage.deviceIndependentSize() != QSizeF(m_marker.size()))
        m_markerImage = markerImage(m_marker.size(), ratio);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(m_marker.topLeft(), m_markerImage);
}

} // namespace dovrina::qt
