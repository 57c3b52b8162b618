// Hints: the text each control shows (its own, else the window's), and the
// tooltip that appears where the pointer rests, moved there by real input.
#include "WindowFixture.h"

#include "win32/Hints.h"
#include "win32/Text.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

constexpr const char* kWindowHint = "età  espressa in anni";

struct HintRow {
    const char* control;
    const char* shown;
};

const HintRow kHintRows[] = {
    { "Edit1", kWindowHint },
    { "Edit2", "pressione sistolica in mmHg" },
    { "Edit3", "colesterolo totale in mg/dl" },
    { "Edit4", "HDL colesterolo in mg/dl" },
    { "Edit5", "trigliceridemia in mg/dl" },
    { "Edit6", "LDL colesterolo in mg/dl" },
    { "Label1", kWindowHint },
    { "Label2", "valore pressione in kpascal" },
    { "Label3", "mmol/L" },
    { "Label8", "mmol/L" },
    { "GroupBox1", kWindowHint },
    { "RadioButton1", kWindowHint },
    { "RadioButton2", kWindowHint },
    { "CheckBox1", "barrare se attualmente fuma" },
    { "CheckBox2", "diabete in atto" },
    { "CheckBox3", "segni ECG di ipertrofia ventricolare" },
    { "CheckBox4", "paziente con cardiopatia ischemica" },
    { "Button1", kWindowHint },
    { "Button4", kWindowHint },
    { "Memo1", kWindowHint },
    // The scale's bars, numbers, title and marker are one native control.
    { "Shape1", kWindowHint },
    { "Label7", kWindowHint },
    { "Shape4", kWindowHint },
};

std::string hintOver(const WindowFixture& f, HWND control)
{
    return dovrina::win32::narrow(const_cast<WindowFixture&>(f).window().hints().textOver(control));
}

// The pointer moved by the system's input to `at` (screen pixels), as a mouse would.
void movePointer(POINT at)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(at.x, 65535, width - 1);
    input.mi.dy = MulDiv(at.y, 65535, height - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(INPUT));
}

POINT centreOf(HWND control)
{
    RECT r {};
    GetWindowRect(control, &r);
    return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

// The text of the tooltip once it shows (a rest of about half a second), or "" when it does not.
std::string tooltipShownAfterRestingOn(WindowFixture& f, POINT at)
{
    const HWND tooltip = f.window().hints().tooltip();
    SendMessageW(tooltip, TTM_POP, 0, 0);
    movePointer({ at.x + 1, at.y });
    f.pump();
    movePointer(at);
    for (int i = 0; i < 300 && !IsWindowVisible(tooltip); ++i)
        f.pump();
    if (!IsWindowVisible(tooltip))
        return {};
    wchar_t text[256] = {};
    TTTOOLINFOW tool {};
    tool.cbSize = sizeof(tool);
    tool.lpszText = text;
    if (!SendMessageW(tooltip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool)))
        return {};
    return dovrina::win32::narrow(f.window().hints().textOver(reinterpret_cast<HWND>(tool.uId)));
}

} // namespace

TEST(Hints, EachControlShowsItsOwnHintOrTheWindows)
{
    WindowFixture f;
    for (const HintRow& row : kHintRows)
        EXPECT_EQ(hintOver(f, f.control(row.control)), row.shown) << row.control;
    // The gaps between the controls.
    EXPECT_EQ(hintOver(f, f.window().hwnd()), kWindowHint);
}

TEST(Hints, AppearWhereThePointerRests)
{
    WindowFixture f;
    const auto middleOf = [&f](const char* name) { return centreOf(f.control(name)); };
    // A point on the scale's red bar, which the scale control paints.
    POINT onRedBar {};
    ClientToScreen(f.window().hwnd(), &onRedBar);
    const int dpi = static_cast<int>(f.window().dpi());
    onRedBar.x += MulDiv(200, dpi, 96);
    onRedBar.y += MulDiv(257, dpi, 96);
    // A value: Label3 grows to the right, and its hint with it.
    for (const wchar_t digit : { L'2', L'2', L'0' })
        typeChar(f.control("Edit3"), digit);
    f.pump();
    ASSERT_NE(shown(f.control("Label3")), "");

    EXPECT_EQ(tooltipShownAfterRestingOn(f, middleOf("Edit1")), kWindowHint);
    EXPECT_EQ(tooltipShownAfterRestingOn(f, middleOf("Edit3")), "colesterolo totale in mg/dl");
    EXPECT_EQ(tooltipShownAfterRestingOn(f, middleOf("Label2")), "valore pressione in kpascal");
    EXPECT_EQ(tooltipShownAfterRestingOn(f, middleOf("Label3")), "mmol/L");
    EXPECT_EQ(tooltipShownAfterRestingOn(f, onRedBar), kWindowHint);
}
