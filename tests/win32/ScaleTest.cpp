// The risk scale's marker: a navy outline and a white inside, both ANDed with
// the bars beneath, at the marker's place.
#include "Pixels.h"
#include "WindowFixture.h"

#include "win32/RiskScale.h"

#include <gtest/gtest.h>

namespace {

constexpr int kScaleTop = 232; // the scale's band starts with its title and the marker's box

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
}

INSTANTIATE_TEST_SUITE_P(Win32, Marker,
    testing::Values(MarkerRow { "designed_place", 8, 0x00FF00 }, MarkerRow { "on_yellow", 88, 0xFFFF00 },
        MarkerRow { "on_red", 200, 0xFF0000 }),
    [](const testing::TestParamInfo<MarkerRow>& row) { return std::string(row.param.name); });
