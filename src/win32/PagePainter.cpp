#include "win32/PagePainter.h"

#include "win32/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace dovrina::win32 {

namespace page = form::page;

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72;

COLORREF colourOf(const form::layout::Rgb& rgb)
{
    return RGB(rgb.red, rgb.green, rgb.blue);
}

// Millimetres on the paper in the DC's units.
class Mapping
{
public:
    explicit Mapping(const PaperScale& scale)
        : m_scale(scale)
    { }

    int x(double mm) const
    {
        return static_cast<int>(std::lround(mm * m_scale.dotsPerMmX - m_scale.originX));
    }
    int y(double mm) const
    {
        return static_cast<int>(std::lround(mm * m_scale.dotsPerMmY - m_scale.originY));
    }
    // A length that is neither across nor down (a pen's width): the mean of both.
    int length(double mm) const
    {
        return static_cast<int>(std::lround(mm * (m_scale.dotsPerMmX + m_scale.dotsPerMmY) / 2));
    }
    RECT rect(const page::Box& box) const
    {
        return { x(box.left), y(box.top), x(box.left + box.width), y(box.top + box.height) };
    }
    int fontHeight(double points) const
    {
        return -static_cast<int>(std::lround(points * m_scale.dotsPerMmY * kMmPerInch / kPointsPerInch));
    }

private:
    PaperScale m_scale;
};

// A solid pen `width` device units wide whose line ends where it ends (flat caps) and whose
// corners stay sharp: what the page's lines and outlines are.
HPEN makePen(int width, COLORREF colour)
{
    const LOGBRUSH brush { BS_SOLID, colour, 0 };
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER,
        static_cast<DWORD>(std::max(width, 1)), &brush, 0, nullptr);
}

// The shape's outline with the DC's pen and brush, or into its path.
void drawOutline(HDC dc, const page::Shape& shape, const Mapping& map)
{
    const RECT r = map.rect(shape.box);
    switch (shape.outline) {
    case page::Outline::Rectangle:
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        break;
    case page::Outline::RoundedRectangle: {
        const int corner = 2 * map.length(shape.radius);
        RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
        break;
    }
    case page::Outline::Ellipse:
        Ellipse(dc, r.left, r.top, r.right, r.bottom);
        break;
    }
}

// The shape's outline as the DC's current path.
void tracePath(HDC dc, const page::Shape& shape, const Mapping& map)
{
    BeginPath(dc);
    drawOutline(dc, shape, map);
    EndPath(dc);
}

void fillSolid(HDC dc, const page::Shape& shape, const Mapping& map)
{
    HBRUSH brush = CreateSolidBrush(colourOf(shape.fillColour));
    const HGDIOBJ old = SelectObject(dc, brush);
    tracePath(dc, shape, map);
    FillPath(dc);
    SelectObject(dc, old);
    DeleteObject(brush);
}

// The page's hatch lines (page::hatchLines), clipped to the shape.
void fillHatch(HDC dc, const page::Shape& shape, const Mapping& map)
{
    const std::vector<page::Line> lines = page::hatchLines(shape);
    if (lines.empty())
        return;
    const int saved = SaveDC(dc);
    tracePath(dc, shape, map);
    SelectClipPath(dc, RGN_AND);
    HPEN pen = makePen(map.length(shape.lineWidth), colourOf(shape.lineColour));
    SelectObject(dc, pen);
    for (const page::Line& line : lines) {
        MoveToEx(dc, map.x(line.x1), map.y(line.y1), nullptr);
        LineTo(dc, map.x(line.x2), map.y(line.y2));
    }
    RestoreDC(dc, saved);
    DeleteObject(pen);
}

void paintOutline(HDC dc, const page::Shape& shape, const Mapping& map)
{
    // Centred on the box's edge, over the fill.
    HPEN pen = makePen(map.length(shape.lineWidth), colourOf(shape.lineColour));
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    drawOutline(dc, shape, map);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void paintShape(HDC dc, const page::Shape& shape, const Mapping& map)
{
    // Fill, hatch and outline alike only inside the clip box; the hatch's own clip to the
    // shape is made inside this one.
    int saved = 0;
    if (shape.clip) {
        saved = SaveDC(dc);
        const RECT clip = map.rect(*shape.clip);
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    }
    if (shape.fill == page::Fill::Solid)
        fillSolid(dc, shape, map);
    else if (shape.fill == page::Fill::Hatch)
        fillHatch(dc, shape, map);
    if (shape.lineWidth > 0)
        paintOutline(dc, shape, map);
    if (saved)
        RestoreDC(dc, saved);
}

void paintLine(HDC dc, const page::Line& line, const Mapping& map)
{
    // A pen is at least a pixel wide: a line of no width is left out before it gets one.
    if (!(line.width > 0))
        return;
    HPEN pen = makePen(map.length(line.width), colourOf(line.colour));
    const HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, map.x(line.x1), map.y(line.y1), nullptr);
    LineTo(dc, map.x(line.x2), map.y(line.y2));
    SelectObject(dc, old);
    DeleteObject(pen);
}

UINT alignmentOf(page::Align align)
{
    switch (align) {
    case page::Align::Left:
        return TA_LEFT;
    case page::Align::Centre:
        return TA_CENTER;
    case page::Align::Right:
        return TA_RIGHT;
    }
    return TA_LEFT;
}

// As text, not as outlines: a PDF made from it keeps it searchable, and the printer's own
// rasteriser draws it.
void paintText(HDC dc, const page::Text& text, const Mapping& map)
{
    // A font of height 0 is the system's default size, not no size.
    if (!(text.points > 0))
        return;
    HFONT font = CreateFontW(map.fontHeight(text.points), 0, 0, 0, text.bold ? FW_BOLD : FW_NORMAL, FALSE,
        FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        VARIABLE_PITCH | FF_SWISS, L"Arial");
    const HGDIOBJ old = SelectObject(dc, font);
    SetTextAlign(dc, TA_BASELINE | TA_NOUPDATECP | alignmentOf(text.align));
    SetTextColor(dc, colourOf(text.colour));
    const std::wstring wide = widen(text.text);
    ExtTextOutW(dc, map.x(text.x), map.y(text.baseline), 0, nullptr, wide.c_str(),
        static_cast<UINT>(wide.size()), nullptr);
    SelectObject(dc, old);
    DeleteObject(font);
}

} // namespace

void paintPage(HDC dc, const form::page::Page& page, const PaperScale& scale)
{
    const Mapping map(scale);
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_TEXT);
    // Shapes cover their box to its right and bottom edges, as the page's millimetres say: the
    // compatible mode leaves a rectangle's last row and column out.
    SetGraphicsMode(dc, GM_ADVANCED);
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, GetStockObject(NULL_PEN));
    for (const page::Item& item : page.items) {
        if (const auto* text = std::get_if<page::Text>(&item))
            paintText(dc, *text, map);
        else if (const auto* shape = std::get_if<page::Shape>(&item))
            paintShape(dc, *shape, map);
        else if (const auto* line = std::get_if<page::Line>(&item))
            paintLine(dc, *line, map);
    }
    RestoreDC(dc, saved);
}

} // namespace dovrina::win32
