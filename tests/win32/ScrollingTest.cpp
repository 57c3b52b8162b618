// A window made smaller than its controls: scroll bars appear, scrolling moves
// every control (the report and the scale too), and they go when it is large again.
#include "Pixels.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

bool hasBar(HWND window, DWORD style)
{
    return (GetWindowLongW(window, GWL_STYLE) & style) != 0;
}

// Where `control` lies in the window's client area.
POINT placeOf(const WindowFixture& f, const char* name)
{
    auto& fixture = const_cast<WindowFixture&>(f);
    RECT r {};
    GetWindowRect(fixture.control(name), &r);
    MapWindowPoints(nullptr, fixture.window().hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return { r.left, r.top };
}

void resizeOuter(HWND window, int width, int height)
{
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int position(HWND window, int bar)
{
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0 };
    GetScrollInfo(window, bar, &info);
    return info.nPos;
}

} // namespace

TEST(Scrolling, BarsOnlyWhenTheClientAreaIsSmallerThanTheControls)
{
    WindowFixture f;
    const HWND w = f.window().hwnd();
    RECT outer {};
    GetWindowRect(w, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    EXPECT_FALSE(hasBar(w, WS_HSCROLL));
    EXPECT_FALSE(hasBar(w, WS_VSCROLL));

    resizeOuter(w, width / 2, height);
    f.pump();
    EXPECT_TRUE(hasBar(w, WS_HSCROLL));

    resizeOuter(w, width / 2, height / 2);
    f.pump();
    EXPECT_TRUE(hasBar(w, WS_HSCROLL));
    EXPECT_TRUE(hasBar(w, WS_VSCROLL));

    resizeOuter(w, width + 40, height + 40);
    f.pump();
    EXPECT_FALSE(hasBar(w, WS_HSCROLL));
    EXPECT_FALSE(hasBar(w, WS_VSCROLL));
}

TEST(Scrolling, MovesEveryControlAndComesBackWhenLargeAgain)
{
    WindowFixture f;
    const HWND w = f.window().hwnd();
    RECT outer {};
    GetWindowRect(w, &outer);
    const char* moved[] = { "Edit1", "Edit6", "Label1", "Memo1", "Button4", "CheckBox4", "Shape4" };
    std::vector<POINT> before;
    for (const char* name : moved)
        before.push_back(placeOf(f, name));

    resizeOuter(w, (outer.right - outer.left) / 2, (outer.bottom - outer.top) / 2);
    f.pump();
    SendMessageW(w, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessageW(w, WM_HSCROLL, SB_BOTTOM, 0);
    f.pump();
    const POINT by { position(w, SB_HORZ), position(w, SB_VERT) };
    ASSERT_GT(by.x, 0);
    ASSERT_GT(by.y, 0);
    for (std::size_t i = 0; i < std::size(moved); ++i) {
        const POINT now = placeOf(f, moved[i]);
        EXPECT_EQ(now.x, before[i].x - by.x) << moved[i];
        EXPECT_EQ(now.y, before[i].y - by.y) << moved[i];
    }
    // The bottom right corner of the report is in view, so it can be read to its end.
    RECT client {};
    GetClientRect(w, &client);
    RECT report {};
    GetWindowRect(f.control("Memo1"), &report);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&report), 2);
    EXPECT_LE(report.right, client.right);
    EXPECT_LE(report.bottom, client.bottom);

    // The wheel scrolls up again.
    SendMessageW(w, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA * 20), 0);
    f.pump();
    EXPECT_EQ(position(w, SB_VERT), 0);

    resizeOuter(w, outer.right - outer.left, outer.bottom - outer.top);
    f.pump();
    for (std::size_t i = 0; i < std::size(moved); ++i) {
        const POINT now = placeOf(f, moved[i]);
        EXPECT_EQ(now.x, before[i].x) << moved[i];
        EXPECT_EQ(now.y, before[i].y) << moved[i];
    }
}

TEST(Scrolling, TabToAControlOutOfViewBringsItIntoView)
{
    WindowFixture f;
    const HWND w = f.window().hwnd();
    RECT outer {};
    GetWindowRect(w, &outer);
    resizeOuter(w, (outer.right - outer.left) / 3, outer.bottom - outer.top);
    f.pump();
    ASSERT_EQ(GetFocus(), f.control("Edit1"));
    f.press({ VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB }); // to Edit6, at the far right
    ASSERT_EQ(GetFocus(), f.control("Edit6"));
    RECT client {};
    GetClientRect(w, &client);
    RECT field {};
    GetWindowRect(f.control("Edit6"), &field);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&field), 2);
    EXPECT_GE(field.left, 0);
    EXPECT_LE(field.right, client.right);
}

// Not a field: no EN_SETFOCUS tells the window, the key itself must.
TEST(Scrolling, TabToAButtonOutOfViewBringsItIntoView)
{
    WindowFixture f;
    const HWND w = f.window().hwnd();
    RECT outer {};
    GetWindowRect(w, &outer);
    resizeOuter(w, outer.right - outer.left, (outer.bottom - outer.top) / 2);
    f.pump();
    const HWND button = f.control("Button4");
    for (int i = 0; i < 20 && GetFocus() != button; ++i)
        f.press({ VK_TAB });
    ASSERT_EQ(GetFocus(), button);
    RECT client {};
    GetClientRect(w, &client);
    RECT r {};
    GetWindowRect(button, &r);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.bottom, client.bottom);
}

namespace {

// One thing the user does to a window made smaller than its controls.
struct Step {
    enum Kind { Resize, Scroll, Wheel, Paint } kind;
    int a = 0; // Resize: the outer width in percent of the designed one; Scroll: the bar; Wheel: the delta
    int b = 0; // Resize: the outer height in percent; Scroll: the request
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    SIZE end; // the outer size it ends at, in percent of the designed one
};

void resizeTo(WindowFixture& f, SIZE designed, int widthPercent, int heightPercent)
{
    resizeOuter(f.window().hwnd(), designed.cx * widthPercent / 100, designed.cy * heightPercent / 100);
}

// A patient with a report and a marker, then the focus on a button: a field's blinking caret
// would make two windows' pixels differ.
void typePatient(WindowFixture& f)
{
    f.typeFields(kFirstPatient);
    f.press({ VK_F5 });
    SetFocus(f.control("Button1"));
    f.pump();
}

SIZE outerSize(HWND window)
{
    RECT outer {};
    GetWindowRect(window, &outer);
    return { outer.right - outer.left, outer.bottom - outer.top };
}

// The client area as the window shows it, row by row.
struct Shown {
    int width = 0;
    std::vector<unsigned> pixels;
};

// After `steps` and a last resize to `end`.
Shown shownAfter(const std::vector<Step>& steps, SIZE end)
{
    WindowFixture f;
    const HWND w = f.window().hwnd();
    const SIZE designed = outerSize(w);
    typePatient(f);
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Resize:
            resizeTo(f, designed, step.a, step.b);
            break;
        case Step::Scroll:
            SendMessageW(w, step.a == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, static_cast<WPARAM>(step.b), 0);
            break;
        case Step::Wheel:
            SendMessageW(w, WM_MOUSEWHEEL, MAKEWPARAM(0, step.a), 0);
            break;
        case Step::Paint:
            f.pump();
            break;
        }
    }
    resizeTo(f, designed, end.cx, end.cy);
    f.pump();
    RECT client {};
    GetClientRect(w, &client);
    return { client.right, shownPixels(w) };
}

} // namespace

// Scrolled children once left holes of the window's background (parts of the report and of the
// scale) that no later paint mended.
TEST(Scrolling, ShowsTheWholeClientAreaAfterScrollsAndResizes)
{
    using S = Step;
    const Sequence sequences[] = {
        { "to the bottom right, painted between",
            { { S::Resize, 50, 50 }, { S::Paint }, { S::Scroll, SB_VERT, SB_BOTTOM }, { S::Paint },
                { S::Scroll, SB_HORZ, SB_BOTTOM }, { S::Paint } },
            { 100, 100 } },
        { "to the bottom right in one go",
            { { S::Resize, 50, 50 }, { S::Paint }, { S::Scroll, SB_VERT, SB_BOTTOM },
                { S::Scroll, SB_HORZ, SB_BOTTOM }, { S::Paint } },
            { 100, 100 } },
        { "partly, back, resized several times, then larger than designed",
            { { S::Resize, 60, 70 }, { S::Paint }, { S::Scroll, SB_VERT, SB_PAGEDOWN }, { S::Paint },
                { S::Scroll, SB_HORZ, SB_LINEDOWN }, { S::Paint }, { S::Scroll, SB_HORZ, SB_LINEDOWN },
                { S::Scroll, SB_VERT, SB_LINEUP }, { S::Paint }, { S::Resize, 40, 90 }, { S::Paint },
                { S::Wheel, -WHEEL_DELTA }, { S::Paint }, { S::Resize, 80, 50 }, { S::Paint },
                { S::Scroll, SB_VERT, SB_BOTTOM }, { S::Scroll, SB_HORZ, SB_PAGEUP }, { S::Paint },
                { S::Resize, 90, 60 }, { S::Paint } },
            { 130, 120 } },
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // The same patient in a window that never scrolled, at the same size.
        const Shown expected = shownAfter({}, sequence.end);
        const Shown shown = shownAfter(sequence.steps, sequence.end);
        ASSERT_EQ(shown.width, expected.width);
        ASSERT_EQ(shown.pixels.size(), expected.pixels.size());
        std::size_t differing = 0;
        RECT where { shown.width, LONG_MAX, -1, -1 };
        for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
            if (shown.pixels[i] == expected.pixels[i])
                continue;
            ++differing;
            const LONG x = static_cast<LONG>(i % shown.width), y = static_cast<LONG>(i / shown.width);
            where = { std::min(where.left, x), std::min(where.top, y), std::max(where.right, x + 1),
                std::max(where.bottom, y + 1) };
        }
        EXPECT_EQ(differing, 0u) << "within x " << where.left << ".." << where.right << ", y " << where.top
                                 << ".." << where.bottom;
    }
}
