// A page of the form painted on a bitmap at a known number of dots per
// millimetre: each item's pixels where its millimetres say, and none elsewhere.
#include "Pixels.h"

#include "form/Page.h"
#include "win32/PagePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace page = dovrina::form::page;
using dovrina::win32::PaperScale;

namespace {

constexpr unsigned kPaper = 0xFFFFFF;
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kBlue = 0x0000FF;
constexpr unsigned kGreen = 0x008000;
constexpr unsigned kTeal = 0x008080;
constexpr unsigned kBlack = 0x000000;

dovrina::form::layout::Rgb rgb(unsigned colour)
{
    return { static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
        static_cast<std::uint8_t>(colour) };
}

page::Text text(double x, double baseline, page::Align align, unsigned colour)
{
    return { .x = x,
        .baseline = baseline,
        .text = "HHHH",
        .points = 12,
        .bold = true,
        .align = align,
        .colour = rgb(colour) };
}

// Every kind of item, each in a place of its own on a 100 x 100 mm paper.
page::Page handMadePage()
{
    using enum page::Outline;
    using enum page::Fill;
    // Copied in from a list: GCC 12 warns wrongly about moving a string into the variant.
    const std::initializer_list<page::Item> items = {
        page::Shape { .outline = Rectangle,
            .box = { 10, 10, 20, 10 },
            .radius = 0,
            .fill = Solid,
            .fillColour = rgb(kRed),
            .lineWidth = 0,
            .lineColour = {},
            .hatchSpacing = 0 },
        page::Shape { .outline = Rectangle,
            .box = { 40, 10, 30, 20 },
            .radius = 0,
            .fill = Hatch,
            .fillColour = {},
            .lineWidth = 0.5,
            .lineColour = rgb(kBlue),
            .hatchSpacing = 3 },
        page::Shape { .outline = Ellipse,
            .box = { 10, 30, 20, 20 },
            .radius = 0,
            .fill = Solid,
            .fillColour = rgb(kGreen),
            .lineWidth = 0,
            .lineColour = {},
            .hatchSpacing = 0 },
        page::Shape { .outline = RoundedRectangle,
            .box = { 40, 40, 30, 20 },
            .radius = 5,
            .fill = None,
            .fillColour = {},
            .lineWidth = 1,
            .lineColour = rgb(kBlack),
            .hatchSpacing = 0 },
        page::Line { .x1 = 10, .y1 = 63, .x2 = 50, .y2 = 63, .width = 1, .colour = rgb(kTeal) },
        text(10, 72, page::Align::Left, kBlack),
        text(50, 82, page::Align::Centre, kBlack),
        text(90, 92, page::Align::Right, kBlack),
    };
    return { .size = { 100, 100 }, .items = items };
}

// The page painted at `scale`, read back in millimetres of the paper.
class Painted
{
public:
    Painted(const page::Page& p, const PaperScale& scale)
        : m_scale(scale)
        , m_width(static_cast<int>(p.size.width * scale.dotsPerMmX - scale.originX))
        , m_height(static_cast<int>(p.size.height * scale.dotsPerMmY - scale.originY))
        , m_pixels(paintedPixels(m_width, m_height, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
              [&](HDC dc) { dovrina::win32::paintPage(dc, p, scale); }))
    { }

    int x(double mm) const
    {
        return static_cast<int>(std::lround(mm * m_scale.dotsPerMmX - m_scale.originX));
    }
    int y(double mm) const
    {
        return static_cast<int>(std::lround(mm * m_scale.dotsPerMmY - m_scale.originY));
    }
    unsigned pixel(int px, int py) const { return m_pixels.at(static_cast<std::size_t>(py * m_width + px)); }
    unsigned at(double xMm, double yMm) const { return pixel(x(xMm), y(yMm)); }

    // The inked pixels' bounds (left, top, right, bottom, inclusive) in device pixels of the
    // area between (left, top) and (right, bottom) in mm; nothing when it is all paper.
    std::optional<RECT> ink(double left, double top, double right, double bottom) const
    {
        std::optional<RECT> found;
        for (int py = y(top); py < y(bottom); ++py)
            for (int px = x(left); px < x(right); ++px)
                if (pixel(px, py) != kPaper) {
                    if (!found)
                        found = RECT { px, py, px, py };
                    found->left = std::min<LONG>(found->left, px);
                    found->top = std::min<LONG>(found->top, py);
                    found->right = std::max<LONG>(found->right, px);
                    found->bottom = std::max<LONG>(found->bottom, py);
                }
        return found;
    }

private:
    PaperScale m_scale;
    int m_width;
    int m_height;
    std::vector<unsigned> m_pixels;
};

// Eight dots per mm (203 dpi), far from the screen's 96: a size taken from the DC instead of the
// scale shows. Once from the paper's corner, once as a printer whose printable area starts inside.
const PaperScale kScales[] = {
    { .dotsPerMmX = 8, .dotsPerMmY = 8, .originX = 0, .originY = 0 },
    { .dotsPerMmX = 8, .dotsPerMmY = 8, .originX = 40, .originY = 24 },
};

} // namespace

TEST(PagePainter, ShapesAndLinesCoverTheirMillimetres)
{
    for (const PaperScale& scale : kScales) {
        SCOPED_TRACE("origin " + std::to_string(scale.originX));
        const Painted p(handMadePage(), scale);

        // The solid rectangle: whole, to its edges and not past them.
        EXPECT_EQ(p.at(20, 15), kRed);
        EXPECT_EQ(p.pixel(p.x(10), p.y(10)), kRed);
        EXPECT_EQ(p.pixel(p.x(30) - 1, p.y(20) - 1), kRed);
        EXPECT_EQ(p.pixel(p.x(10) - 1, p.y(15)), kPaper);
        EXPECT_EQ(p.pixel(p.x(30), p.y(15)), kPaper);
        EXPECT_EQ(p.pixel(p.x(20), p.y(10) - 1), kPaper);
        EXPECT_EQ(p.pixel(p.x(20), p.y(20)), kPaper);

        // The ellipse: its centre, not the corners of its box.
        EXPECT_EQ(p.at(20, 40), kGreen);
        EXPECT_EQ(p.at(11, 31), kPaper);
        EXPECT_EQ(p.at(29, 49), kPaper);
        EXPECT_EQ(p.at(10.5, 40), kGreen);

        // The rounded outline: 1 mm centred on the box's edge, hollow, its corners rounded off.
        EXPECT_EQ(p.at(55, 40 - 0.15), kBlack);
        EXPECT_EQ(p.at(55, 40 + 0.15), kBlack);
        EXPECT_EQ(p.at(55, 40 - 0.8), kPaper);
        EXPECT_EQ(p.at(55, 40 + 0.8), kPaper);
        EXPECT_EQ(p.at(70 - 0.1, 50), kBlack);
        EXPECT_EQ(p.at(70 + 0.8, 50), kPaper);
        EXPECT_EQ(p.at(55, 50), kPaper);
        EXPECT_EQ(p.at(40, 40), kPaper) << "the corner is rounded off";
        EXPECT_EQ(p.at(40.5, 40.5), kPaper);
        EXPECT_EQ(p.at(45 - 5 / std::sqrt(2.0), 45 - 5 / std::sqrt(2.0)), kBlack) << "on the corner's arc";

        // The line: 1 mm wide, ending flat where it ends.
        EXPECT_EQ(p.at(30, 63), kTeal);
        EXPECT_EQ(p.at(30, 63 - 0.4), kTeal);
        EXPECT_EQ(p.at(30, 63 + 0.4), kTeal);
        EXPECT_EQ(p.at(30, 63 - 0.8), kPaper);
        EXPECT_EQ(p.at(30, 63 + 0.8), kPaper);
        EXPECT_EQ(p.at(10.2, 63), kTeal);
        EXPECT_EQ(p.at(49.8, 63), kTeal);
        EXPECT_EQ(p.at(9.7, 63), kPaper) << "no cap past its end";
        EXPECT_EQ(p.at(50.3, 63), kPaper) << "no cap past its end";
    }
}

// Inside the hatched box: lines of ink and paper between them, 3 mm apart along every row,
// rising to the right; none outside the box and its outline.
TEST(PagePainter, HatchRisesToTheRightInsideItsShapeOnly)
{
    for (const PaperScale& scale : kScales) {
        SCOPED_TRACE("origin " + std::to_string(scale.originX));
        const Painted p(handMadePage(), scale);
        // The box is 40..70 x 10..30 mm; its outline covers 0.25 mm either side of the edge.
        EXPECT_FALSE(p.ink(36, 9.7, 39.7, 31)) << "left of it";
        EXPECT_FALSE(p.ink(70.3, 9.7, 74, 31)) << "right of it";
        EXPECT_FALSE(p.ink(40, 5, 70, 9.7)) << "above it";
        EXPECT_FALSE(p.ink(40, 30.3, 70, 35)) << "below it";

        // The starts of the blue runs along a row inside, in pixels.
        auto runStarts = [&](double yMm) {
            std::vector<int> starts;
            const int py = p.y(yMm);
            for (int px = p.x(41); px < p.x(69); ++px)
                if (p.pixel(px, py) == kBlue && p.pixel(px - 1, py) != kBlue)
                    starts.push_back(px);
            return starts;
        };
        const std::vector<int> row = runStarts(20);
        ASSERT_GE(row.size(), 8u) << "28 mm of a row cross 9 or 10 lines 3 mm apart";
        for (std::size_t i = 1; i < row.size(); ++i)
            EXPECT_NEAR(row[i] - row[i - 1], 3 * scale.dotsPerMmX, 1.5) << "along the row";
        int paper = 0;
        for (int px = p.x(41); px < p.x(69); ++px)
            paper += p.pixel(px, p.y(20)) == kPaper;
        EXPECT_GT(paper, (p.x(69) - p.x(41)) / 2) << "paper between the lines";
        // One millimetre lower, each line crosses the row one millimetre further left.
        const std::vector<int> lower = runStarts(21);
        ASSERT_FALSE(lower.empty());
        const int shift = static_cast<int>(std::lround(scale.dotsPerMmX));
        EXPECT_NE(std::find_if(lower.begin(), lower.end(),
                      [&](int start) { return std::abs(start - (row[1] - shift)) <= 1; }),
            lower.end())
            << "the line through x " << row[1] << " on row 20 mm";
    }
}

// Each text's baseline on its mm, its left edge, centre or right edge on its x, at its size in
// points of the page (12 pt: capitals about 3 mm high), never wrapped.
TEST(PagePainter, TextsStandOnTheirBaselineAlignedOnTheirX)
{
    struct Case {
        page::Align align;
        double x;
        double baseline;
    };
    const Case cases[] = {
        { page::Align::Left, 10, 72 },
        { page::Align::Centre, 50, 82 },
        { page::Align::Right, 90, 92 },
    };
    for (const PaperScale& scale : kScales) {
        const Painted p(handMadePage(), scale);
        for (const Case& c : cases) {
            SCOPED_TRACE("text at x " + std::to_string(c.x) + ", origin " + std::to_string(scale.originX));
            const std::optional<RECT> ink = p.ink(0, c.baseline - 8, 100, c.baseline + 2);
            ASSERT_TRUE(ink);
            const double mm = scale.dotsPerMmX;
            EXPECT_NEAR(ink->bottom, p.y(c.baseline) - 1, 1) << "capitals end on the baseline";
            const double height = (ink->bottom - ink->top + 1) / mm;
            EXPECT_GT(height, 2.5);
            EXPECT_LT(height, 3.6);
            const double width = (ink->right - ink->left + 1) / mm;
            EXPECT_GT(width, 8) << "four capitals on one line";
            EXPECT_LT(width, 16);
            switch (c.align) {
            case page::Align::Left:
                EXPECT_GE(ink->left, p.x(c.x));
                EXPECT_LE(ink->left, p.x(c.x + 1));
                break;
            case page::Align::Centre:
                EXPECT_NEAR((ink->left + ink->right) / 2.0, p.x(c.x), mm / 2);
                break;
            case page::Align::Right:
                EXPECT_LT(ink->right, p.x(c.x));
                EXPECT_GE(ink->right, p.x(c.x - 1));
                break;
            }
        }
    }
}

// A shape with a clip box shows only inside it: its fill, its hatch and its outline alike; the
// next item is not clipped. The clip's millimetres go through the same mapping as the shape's,
// the printable area's offset included.
TEST(PagePainter, AClippedShapeShowsOnlyInsideItsClip)
{
    using enum page::Outline;
    using enum page::Fill;
    const page::Shape solid { .box = { 10, 10, 30, 10 },
        .fill = Solid,
        .fillColour = rgb(kRed),
        .lineWidth = 1,
        .lineColour = rgb(kBlack) };
    // The marker drawn again over the bars: an outline only, rounded, cut above and below.
    const page::Shape marker { .outline = RoundedRectangle,
        .box = { 10, 10, 10, 10 },
        .radius = 2,
        .lineWidth = 0.6,
        .lineColour = rgb(kBlack) };
    const page::Shape hatched { .box = { 10, 10, 30, 10 },
        .fill = Hatch,
        .lineWidth = 0.3,
        .lineColour = rgb(kBlue),
        .hatchSpacing = 2 };
    struct Case {
        const char* what;
        page::Shape shape;
        page::Box clip;
        std::optional<page::Box> ink; // mm; none: no ink at all
    };
    const Case cases[] = {
        { "solid and outline, across its middle", solid, { 20, 5, 10, 20 }, page::Box { 20, 9.5, 10, 11 } },
        { "outline, to a band through it", marker, { 0, 13, 50, 4 }, page::Box { 9.7, 13, 10.6, 4 } },
        { "hatch and outline, inside the box", hatched, { 20, 12, 10, 6 }, page::Box { 20, 12, 10, 6 } },
        { "a clip beside the shape", solid, { 45, 10, 5, 10 }, std::nullopt },
        { "a clip round the whole shape", solid, { 0, 0, 50, 50 }, page::Box { 9.5, 9.5, 31, 11 } },
        { "an empty clip", solid, { 20, 12, 0, 5 }, std::nullopt },
    };
    const page::Shape later { .box = { 60, 30, 10, 10 }, .fill = Solid, .fillColour = rgb(kGreen) };
    for (const PaperScale& scale : kScales) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", origin " + std::to_string(scale.originX));
            page::Shape clipped = c.shape;
            clipped.clip = c.clip;
            const std::initializer_list<page::Item> items = { clipped, later };
            const Painted p({ .size = { 100, 60 }, .items = items }, scale);
            const std::optional<RECT> ink = p.ink(5, 5, 55, 55);
            ASSERT_EQ(ink.has_value(), c.ink.has_value());
            if (ink) {
                // Inclusive pixels; a pixel either way is the rounding of an edge.
                EXPECT_NEAR(ink->left, p.x(c.ink->left), 1);
                EXPECT_NEAR(ink->top, p.y(c.ink->top), 1);
                EXPECT_NEAR(ink->right, p.x(c.ink->left + c.ink->width) - 1, 1);
                EXPECT_NEAR(ink->bottom, p.y(c.ink->top + c.ink->height) - 1, 1);
            }
            // The next shape whole, to its corners.
            EXPECT_EQ(p.pixel(p.x(60), p.y(30)), kGreen);
            EXPECT_EQ(p.pixel(p.x(70) - 1, p.y(40) - 1), kGreen);
        }
        // Inside the clip, the shape as it is unclipped: fill and outline in their colours.
        page::Shape clipped = solid;
        clipped.clip = page::Box { 20, 5, 10, 20 };
        const std::initializer_list<page::Item> items = { clipped };
        const Painted p({ .size = { 100, 60 }, .items = items }, scale);
        EXPECT_EQ(p.at(25, 15), kRed);
        EXPECT_EQ(p.at(25, 10), kBlack);
        EXPECT_EQ(p.at(19.5, 15), kPaper);
        EXPECT_EQ(p.at(30.5, 10), kPaper);
    }
}

// What the Qt painter leaves out, this one does too: a line of no width, a text of no size, and a
// hatch too fine to see (only its outline shows, and the painting ends).
TEST(PagePainter, NoWidthNoSizeAndTooFineAHatchDrawNothing)
{
    const page::Text noSize = text(10, 30, page::Align::Left, kBlack);
    struct Case {
        const char* what;
        page::Item item;
    };
    page::Text zero = noSize;
    zero.points = 0;
    page::Text negative = noSize;
    negative.points = -3;
    page::Text notANumber = noSize;
    notANumber.points = std::nan("");
    const Case cases[] = {
        { "a line of width 0", page::Line { .x1 = 10, .y1 = 20, .x2 = 50, .y2 = 20, .width = 0 } },
        { "a line of negative width", page::Line { .x1 = 10, .y1 = 20, .x2 = 50, .y2 = 40, .width = -1 } },
        { "a text of 0 points", zero },
        { "a text of negative points", negative },
        { "a text of no number of points", notANumber },
    };
    for (const PaperScale& scale : kScales) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", origin " + std::to_string(scale.originX));
            const std::initializer_list<page::Item> items = { c.item };
            const Painted p({ .size = { 60, 60 }, .items = items }, scale);
            EXPECT_FALSE(p.ink(5, 5, 55, 55));
        }
        const std::initializer_list<page::Item> items = { page::Shape { .box = { 10, 10, 30, 20 },
            .fill = page::Fill::Hatch,
            .lineWidth = 0.5,
            .lineColour = rgb(kBlue),
            .hatchSpacing = 1e-7 } };
        const Painted p({ .size = { 60, 60 }, .items = items }, scale);
        EXPECT_FALSE(p.ink(11, 11, 39, 29)) << "no hatch inside";
        EXPECT_EQ(p.at(25, 10), kBlue) << "its outline";
    }
}
