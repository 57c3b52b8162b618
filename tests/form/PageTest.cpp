// A page's hatch as both painters draw it: its lines from the box's top-left corner on, a spacing
// apart along any horizontal, past the box at both ends; none where there is nothing to draw.

#include "form/Page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace dovrina::form::page;

Shape hatched(Box box, double spacing, double width)
{
    return { .box = box,
        .fill = Fill::Hatch,
        .lineWidth = width,
        .lineColour = { 1, 2, 3 },
        .hatchSpacing = spacing };
}

TEST(PageHatch, LinesRiseFromTheTopLeftCornerASpacingApartAndCrossTheWholeBox)
{
    const Shape shape = hatched({ 10, 20, 4, 6 }, 1, 0.25);
    const std::vector<Line> lines = hatchLines(shape);
    // k = 0 .. ceil((4 + 6 + 0.25) / 1): the last one past the bottom-right corner.
    ASSERT_EQ(lines.size(), 12u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        const double sum = 10 + 20 + static_cast<double>(k);
        EXPECT_DOUBLE_EQ(l.x1 + l.y1, sum) << k; // rising to the right at 45 degrees
        EXPECT_DOUBLE_EQ(l.x2 + l.y2, sum) << k;
        EXPECT_DOUBLE_EQ(l.y1, 20 - 0.25) << "from above the box";
        EXPECT_DOUBLE_EQ(l.y2, 26 + 0.25) << "to below it";
        EXPECT_EQ(l.width, 0.25);
        EXPECT_EQ(l.colour, (dovrina::form::layout::Rgb { 1, 2, 3 }));
    }
    EXPECT_DOUBLE_EQ(lines.front().x1, 10.25) << "the first through the top-left corner";
}

TEST(PageHatch, NothingToDrawDrawsNoLine)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* why;
        Shape shape;
    } cases[] = {
        { "no spacing", hatched({ 0, 0, 5, 5 }, 0, 0.2) },
        { "a negative spacing", hatched({ 0, 0, 5, 5 }, -1, 0.2) },
        { "no width", hatched({ 0, 0, 5, 5 }, 1, 0) },
        { "a width not a number", hatched({ 0, 0, 5, 5 }, 1, nan) },
        { "a spacing too fine to see", hatched({ 0, 0, 200, 200 }, 1e-9, 0.2) },
        { "not a hatch",
            { .box = { 0, 0, 5, 5 }, .fill = Fill::Solid, .lineWidth = 0.2, .hatchSpacing = 1 } },
    };
    for (const auto& c : cases)
        EXPECT_TRUE(hatchLines(c.shape).empty()) << c.why;
}

} // namespace
