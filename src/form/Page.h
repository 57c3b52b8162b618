#pragma once

// A printed page as data: texts, shapes and lines in millimetres from the
// paper's top-left corner (not the printable area's), in painting order. The
// front ends paint exactly this on the printer and nothing else, so what a
// page holds is decided and tested without any toolkit.

#include "form/Layout.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dovrina::form::page {

// The paper, portrait, in millimetres.
struct Size {
    double width = 210;
    double height = 297;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Box {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// Everything is drawn in one sans-serif face ("DejaVu Sans" on Linux, "Arial" on Windows).
enum class Align { Left, Centre, Right };

// One line of text, never wrapped by the painter: the page has already broken its lines.
struct Text {
    double x = 0; // the left edge, the centre or the right edge, as `align` says
    double baseline = 0;
    std::string text; // UTF-8
    double points = 10; // the font's size
    bool bold = false;
    Align align = Align::Left;
    layout::Rgb colour {};
    friend bool operator==(const Text&, const Text&) = default;
};

enum class Outline { Rectangle, RoundedRectangle, Ellipse };

enum class Fill {
    None,
    Solid, // with `fillColour`
    // Parallel lines rising to the right at 45 degrees, `hatchSpacing` apart along any
    // horizontal, starting from the box's top-left corner, `lineWidth` wide, in `lineColour`,
    // clipped to the shape, then the outline: it reads on a black-and-white printer. Without a
    // spacing or a width, no hatch.
    Hatch,
};

struct Shape {
    Outline outline = Outline::Rectangle;
    Box box;
    double radius = 0; // of a rounded rectangle's corners
    Fill fill = Fill::None;
    layout::Rgb fillColour {};
    double lineWidth = 0; // of the outline, and of a hatch's lines; 0: no outline
    layout::Rgb lineColour {};
    double hatchSpacing = 0;
    // Painted only inside this box, when there is one: the risk marker is drawn a second time,
    // black, clipped to the bars, as the window's marker turns black over them.
    std::optional<Box> clip {};
    friend bool operator==(const Shape&, const Shape&) = default;
};

// A line of width 0 draws nothing.
struct Line {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double width = 0.2;
    layout::Rgb colour {};
    friend bool operator==(const Line&, const Line&) = default;
};

using Item = std::variant<Text, Shape, Line>;

// A hatch's lines, in the shape's line width and colour, for the painter to clip to the shape:
// each x + y = the box's top-left corner + k * spacing, k = 0, 1, ... on, until past the
// bottom-right one, drawn from above the box to below it by a line's width so that no flat end
// shows inside it. None without a spacing or a width, and none for a spacing too fine to see
// (a hatch of more than 100,000 lines), which draws nothing rather than for ever. Inline: the
// Linux print module takes the form's headers only.
inline std::vector<Line> hatchLines(const Shape& shape)
{
    const double spacing = shape.hatchSpacing;
    if (shape.fill != Fill::Hatch || !(spacing > 0) || !(shape.lineWidth > 0))
        return {};
    const Box& b = shape.box;
    const double pad = shape.lineWidth;
    const double top = b.top - pad;
    const double bottom = b.top + b.height + pad;
    const double corner = b.left + b.top;
    // Counted, not stepped: a spacing lost in the sum's rounding still ends.
    const double last = std::ceil((b.width + b.height + pad) / spacing);
    constexpr double kMostLines = 100000;
    if (!(last < kMostLines))
        return {};
    std::vector<Line> lines;
    lines.reserve(static_cast<std::size_t>(last) + 1);
    for (double k = 0; k <= last; ++k) {
        const double c = corner + k * spacing;
        lines.push_back({ c - top, top, c - bottom, bottom, shape.lineWidth, shape.lineColour });
    }
    return lines;
}

struct Page {
    Size size;
    std::vector<Item> items; // later over earlier
};

} // namespace dovrina::form::page
