/*
 * Paints a page's items in order, turning their millimetres into device pixels through one Scale.
 * The visitor in paintPage picks the paint overload for each item's type; a shape builds one path
 * that serves its fill, its hatch clip and its outline. Pen and font carry over from item to item,
 * so each overload sets what it uses, while clips are undone before the next item.
 */
#include "qt/PagePainter.h"

#include "qt/Text.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <variant>
#include <vector>

namespace dovrina::qt {

namespace page = form::page;

namespace {

QColor colourOf(const form::layout::Rgb& rgb)
{
    return { rgb.red, rgb.green, rgb.blue };
}

// Millimetres of the page in device pixels.
class Scale
{
public:
    explicit Scale(qreal dotsPerMm)
        : m_dots(dotsPerMm)
    { }
    qreal dots() const { return m_dots; }
    qreal operator()(double mm) const { return mm * m_dots; }
    QPointF point(double x, double y) const { return { x * m_dots, y * m_dots }; }
    QRectF rect(const page::Box& b) const
    {
        return { point(b.left, b.top), QSizeF((*this)(b.width), (*this)(b.height)) };
    }

private:
    qreal m_dots;
};

QFont fontOf(const page::Text& text, qreal dotsPerMm, const QPaintDevice& device)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // The size on the paper: Qt turns points into pixels at the device's own resolution.
    constexpr qreal kMmPerInch = 25.4;
    // Qt multiplies points by the device's dpi / 72, so dividing by that dpi here cancels it. With
    // 12 points, 10 dots per mm and 96 dpi, the size set is 31.75, which Qt makes 42.3 pixels:
    // 4.23 mm, or 12 points on paper.
    font.setPointSizeF(text.points * dotsPerMm * kMmPerInch / device.logicalDpiY());
    font.setBold(text.bold);
    // Advances that scale with the size, the same at any resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    // One glyph a character: a ligature ("fi") loses its letters on the way through the print
    // system, and the PDF's text would not read back as printed. Italian needs no shaping.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void paint(QPainter& painter, const page::Text& text, const Scale& mm)
{
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(text.points > 0))
        return; // no size, nothing to see
    const QFont font = fontOf(text, mm.dots(), *painter.device());
    const QString shown = toQt(text.text);
    // Measured for the painter's own device, so the width is in the pixels that x is scaled to.
    // Centred at x = 100 mm with 10 dots per mm, a text 200 pixels wide starts at 1000 - 100 =
    // 900.
    const qreal width = QFontMetricsF(font, painter.device()).horizontalAdvance(shown);
    qreal left = mm(text.x);
    if (text.align == page::Align::Centre)
        left -= width / 2;
    else if (text.align == page::Align::Right)
        left -= width;
    painter.setFont(font);
    painter.setPen(colourOf(text.colour));
    painter.drawText(QPointF(left, mm(text.baseline)), shown);
}

QPainterPath outlineOf(const page::Shape& shape, const Scale& mm)
{
    QPainterPath path;
    const QRectF box = mm.rect(shape.box);
    switch (shape.outline) {
    case page::Outline::Rectangle:
        path.addRect(box);
        break;
    case page::Outline::RoundedRectangle:
        path.addRoundedRect(box, mm(shape.radius), mm(shape.radius));
        break;
    case page::Outline::Ellipse:
        path.addEllipse(box);
        break;
    }
    return path;
}

void hatch(QPainter& painter, const page::Shape& shape, const QPainterPath& path, const Scale& mm)
{
    const std::vector<page::Line> lines = page::hatchLines(shape);
    if (lines.empty())
        return;
    painter.save();
    // Intersecting keeps the shape's own clip box, set by the caller, in force as well; the
    // restore below drops only the hatch's clip and pen.
    painter.setClipPath(path, Qt::IntersectClip);
    painter.setPen(QPen(colourOf(shape.lineColour), mm(shape.lineWidth), Qt::SolidLine, Qt::FlatCap));
    for (const page::Line& line : lines)
        painter.drawLine(mm.point(line.x1, line.y1), mm.point(line.x2, line.y2));
    painter.restore();
}

void paint(QPainter& painter, const page::Shape& shape, const Scale& mm)
{
    if (shape.clip) {
        painter.save();
        painter.setClipRect(mm.rect(*shape.clip), Qt::IntersectClip);
    }
    const QPainterPath path = outlineOf(shape, mm);
    switch (shape.fill) {
    case page::Fill::None:
        break;
    case page::Fill::Solid:
        painter.fillPath(path, colourOf(shape.fillColour));
        break;
    case page::Fill::Hatch:
        hatch(painter, shape, path, mm);
        break;
    }
    // Stroked after the fill, which would otherwise cover the inner half of the line. The width
    // test matters because Qt draws a pen of width 0 as a one-pixel line.
    if (shape.lineWidth > 0)
        painter.strokePath(path,
            QPen(colourOf(shape.lineColour), mm(shape.lineWidth), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // Has to test the same condition as the save above, or the painter's state stack goes out of
    // balance.
    if (shape.clip)
        painter.restore();
}

void paint(QPainter& painter, const page::Line& line, const Scale& mm)
{
    if (!(line.width > 0))
        return;
    painter.setPen(QPen(colourOf(line.colour), mm(line.width), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(mm.point(line.x1, line.y1), mm.point(line.x2, line.y2));
}

} // namespace

void paintPage(QPainter& painter, const page::Page& page, qreal dotsPerMm)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setBrush(Qt::NoBrush);
    const Scale mm(dotsPerMm);
    // An item type without a paint overload fails to compile here.
    for (const page::Item& item : page.items)
        std::visit([&](const auto& it) { paint(painter, it, mm); }, item);
    painter.restore();
}

} // namespace dovrina::qt
