// Hints: the text each control shows (its own, else the window's), and the
// tooltip that appears where the pointer rests, moved there by real input.
#include "WindowFixture.h"

#include "win32/Hints.h"
#include "win32/Text.h"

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
    const HWND tooltip = f.window().hints().tooltip();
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

    EXPECT_EQ(tooltipShownAfterRestingOn(f, tooltip, middleOf("Edit1")), kWindowHint);
    EXPECT_EQ(tooltipShownAfterRestingOn(f, tooltip, middleOf("Edit3")), "colesterolo totale in mg/dl");
    EXPECT_EQ(tooltipShownAfterRestingOn(f, tooltip, middleOf("Label2")), "valore pressione in kpascal");
    EXPECT_EQ(tooltipShownAfterRestingOn(f, tooltip, middleOf("Label3")), "mmol/L");
    EXPECT_EQ(tooltipShownAfterRestingOn(f, tooltip, onRedBar), kWindowHint);
}
