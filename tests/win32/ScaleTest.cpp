// The risk scale's marker: a navy outline and a white inside, both ANDed with
// the bars beneath, at the marker's place.
#include "Pixels.h"
#include "WindowFixture.h"

#include "win32/RiskScale.h"
#include "win32/ScalePainting.h"

#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kScaleTop = 232; // the scale's band starts with its title and the marker's box

// The calculator's marker as the Qt window draws it at 96 dpi, '#' its outline: radius 3 on the
// outline's middle line, a 2 px pen inside the 16 px square.
constexpr std::string_view kMarker96[] = {
    "..############..",
    ".##############.",
    "###..........###",
    "##............##",
    "##............##",
    "##............##",
    "##............##",
    "##............##",
    "##............##",
    "##............##",
    "##............##",
    "##............##",
    "##............##",
    "###..........###",
    ".##############.",
    "..############..",
};
// And at 144 dpi: a 3 px pen, radius 4.5.
constexpr std::string_view kMarker144[] = {
    "....################....",
    "..####################..",
    ".######################.",
    ".###................###.",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    "###..................###",
    ".###................###.",
    ".######################.",
    "..####################..",
    "....################....",
};

// The scale painted off screen, as 0xRRGGBB per pixel.
class Painted
{
public:
    explicit Painted(dovrina::win32::RiskScale& scale)
    {
        RECT client {};
        GetClientRect(scale.hwnd(), &client);
        m_width = client.right;
        // The scale paints every pixel of itself: the background never shows.
        m_pixels = paintedPixels(client.right, client.bottom,
            static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), [&scale](HDC dc) { scale.paint(dc); });
    }

    // x and y in the window's client area.
    unsigned at(int x, int y) const
    {
        return m_pixels.at(static_cast<std::size_t>((y - kScaleTop) * m_width + x));
    }

private:
    int m_width = 0;
    std::vector<unsigned> m_pixels;
};

unsigned rgb(COLORREF c)
{
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

} // namespace

struct MarkerRow {
    const char* name;
    int left;
    unsigned bar; // the bar beneath its middle
};

void PrintTo(const MarkerRow& row, std::ostream* out)
{
    *out << row.name;
}

class Marker : public testing::TestWithParam<MarkerRow>
{
};

// The outline's pixels at a whole and a fractional scale, as the Qt window draws them.
TEST(MarkerOutline, IsTheOtherPaintersRoundedSquare)
{
    const struct {
        std::span<const std::string_view> picture;
        int pen;
        double radius;
    } cases[] = { { kMarker96, 2, 3 }, { kMarker144, 3, 4.5 } };
    for (const auto& c : cases) {
        const int size = static_cast<int>(c.picture.size());
        SCOPED_TRACE(size);
        std::vector<std::string> drawn(c.picture.size(), std::string(c.picture.size(), '.'));
        for (const dovrina::win32::PixelRun& run :
            dovrina::win32::markerOutline(size, size, c.pen, c.radius)) {
            ASSERT_TRUE(
                run.y >= 0 && run.y < size && run.left >= 0 && run.left < run.right && run.right <= size);
            drawn[static_cast<std::size_t>(run.y)].replace(static_cast<std::size_t>(run.left),
                static_cast<std::size_t>(run.right - run.left), run.right - run.left, '#');
        }
        for (int y = 0; y < size; ++y)
            EXPECT_EQ(drawn[static_cast<std::size_t>(y)], c.picture[static_cast<std::size_t>(y)])
                << "row " << y;
    }
}

TEST_P(Marker, IsAndedOverTheBarsAtItsPlace)
{
    WindowFixture f;
    ASSERT_EQ(f.window().dpi(), 96u) << "the pixel places below are 96-dpi ones";
    const MarkerRow row = GetParam();
    f.form().Shape4->setLeft(row.left);
    const Painted scale(f.window().scale());
    const int middle = 257; // halfway down the bars (251-263)
    EXPECT_EQ(scale.at(row.left + 1, middle), 0x000000u) << "navy AND a bar is black";
    EXPECT_EQ(scale.at(row.left + 16, middle), 0x000000u);
    EXPECT_EQ(scale.at(row.left + 8, middle), row.bar) << "the white inside leaves the bar as it is";
    EXPECT_EQ(scale.at(row.left + 17, middle), row.bar) << "nothing right of the marker";
    // Above the bars the outline lies over the window's face.
    const unsigned navyOverFace = rgb(GetSysColor(COLOR_BTNFACE)) & 0x000080u;
    EXPECT_EQ(scale.at(row.left + 8, 249), navyOverFace);
    EXPECT_EQ(scale.at(row.left + 8, 264), navyOverFace);
    EXPECT_EQ(scale.at(row.left + 8, 248), rgb(GetSysColor(COLOR_BTNFACE)));

    // The whole square, pixel by pixel: the outline ANDed over what the scale shows there
    // without the marker, its corners rounded off as on Qt.
    f.form().Shape4->setLeft(row.left < 150 ? row.left + 100 : row.left - 100);
    const Painted without(f.window().scale());
    const int left = row.left + 1, top = 249;
    std::ostringstream wrong;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const unsigned under = without.at(left + x, top + y);
            const bool outline = kMarker96[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
            if (scale.at(left + x, top + y) != (outline ? under & 0x000080u : under))
                wrong << " (" << x << "," << y << ")";
        }
    EXPECT_EQ(wrong.str(), "") << "pixels of the square unlike the outline ANDed over the scale";
}

INSTANTIATE_TEST_SUITE_P(Win32, Marker,
    testing::Values(MarkerRow { "designed_place", 8, 0x00FF00 }, MarkerRow { "on_yellow", 88, 0xFFFF00 },
        MarkerRow { "on_red", 200, 0xFF0000 }),
    [](const testing::TestParamInfo<MarkerRow>& row) { return std::string(row.param.name); });
