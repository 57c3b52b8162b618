// The window as data: which controls it has and of what kind, the tab chain,
// the scale, the value labels, the menu, hints and what screen readers hear.
#include "FormFixture.h"

#include "core/RiskModel.h"
#include "form/Layout.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

namespace layout = dovrina::form::layout;
using layout::Kind;
using namespace dovrina::form;

using LayoutTest = FormTest;

// What TForm1 makes of each control: the plain objects the handlers use.
enum class Made { Edit, Label, Memo, CheckBox, RadioButton, Button, Shape, Plain };

// Tells whether the component behind a name is of the class that `made` asks for. Each cast gives
// null for the wrong class and also for a null component, and null turns into false, so a name the
// form does not know fails here without a crash.
bool madeAs(Component* component, Made made)
{
    // Plain is the weakest case: it asks only that the component exists and does not rule out a
    // more special class. The switch has no default, so a new Made value needs its own case;
    // without one it ends at the false below and its row fails.
    switch (made) {
    case Made::Edit:
        return dynamic_cast<Edit*>(component);
    case Made::Label:
        return dynamic_cast<Label*>(component);
    case Made::Memo:
        return dynamic_cast<Memo*>(component);
    case Made::CheckBox:
        return dynamic_cast<CheckBox*>(component);
    case Made::RadioButton:
        return dynamic_cast<RadioButton*>(component);
    case Made::Button:
        return dynamic_cast<Button*>(component);
    case Made::Shape:
        return dynamic_cast<Shape*>(component);
    case Made::Plain:
        return component != nullptr;
    }
    return false;
}

// One expected control. `kind` is what the layout table says it is, `made` what the form builds
// for it. The two can differ: Label1 is laid out as a Label but asked for only as Plain, while
// Shape4 is a Marker in the layout and a Shape in the form.
struct Named {
    const char* name;
    Kind kind;
    Made made;
};

// Checks two sources against one list: the layout's table through find(), and the form's objects
// through component(). A control added to only one of them fails here.
TEST_F(LayoutTest, EveryControlOfTheFormIsLaidOutWithItsKind)
{
    const Named controls[] = {
        { "Memo1", Kind::Memo, Made::Memo },
        { "Button1", Kind::Button, Made::Button },
        { "Edit1", Kind::Edit, Made::Edit },
        { "Edit2", Kind::Edit, Made::Edit },
        { "Edit3", Kind::Edit, Made::Edit },
        { "Edit4", Kind::Edit, Made::Edit },
        { "Edit5", Kind::Edit, Made::Edit },
        { "Edit6", Kind::Edit, Made::Edit },
        { "Label1", Kind::Label, Made::Plain },
        { "GroupBox1", Kind::GroupBox, Made::Plain },
        { "RadioButton1", Kind::RadioButton, Made::RadioButton },
        { "RadioButton2", Kind::RadioButton, Made::RadioButton },
        { "CheckBox1", Kind::CheckBox, Made::CheckBox },
        { "CheckBox2", Kind::CheckBox, Made::CheckBox },
        { "CheckBox3", Kind::CheckBox, Made::CheckBox },
        { "Shape1", Kind::Bar, Made::Shape },
        { "Shape2", Kind::Bar, Made::Shape },
        { "Shape3", Kind::Bar, Made::Shape },
        { "Label2", Kind::Label, Made::Label },
        { "Label3", Kind::Label, Made::Label },
        { "Label4", Kind::Label, Made::Label },
        { "Label5", Kind::Label, Made::Label },
        { "Button2", Kind::Button, Made::Button },
        { "Label6", Kind::ScaleText, Made::Plain },
        { "Button3", Kind::Button, Made::Button },
        { "Button4", Kind::Button, Made::Button },
        { "Shape4", Kind::Marker, Made::Shape },
        { "Label7", Kind::ScaleText, Made::Plain },
        { "CheckBox4", Kind::CheckBox, Made::CheckBox },
        { "Label8", Kind::Label, Made::Label },
    };
    // The ASSERT ends the whole test at the first name missing from the layout, because the next
    // line reads through the pointer. The trace puts the control's name into each failure message.
    for (const Named& row : controls) {
        SCOPED_TRACE(row.name);
        const layout::Control* designed = layout::find(row.name);
        ASSERT_NE(designed, nullptr);
        EXPECT_EQ(designed->kind, row.kind);
        EXPECT_TRUE(madeAs(form->component(row.name), row.made));
    }
    // The loop proves that every row is in the layout; the equal count proves the reverse, that
    // the layout has no control without a row. A new control therefore needs a row here.
    EXPECT_EQ(layout::controls().size(), std::size(controls));

    // The menu bar (MainMenu1) is laid out as its items.
    EXPECT_NE(form->component("MainMenu1"), nullptr);
    // The headings that open a menu only have to exist, as nothing is run by them here. The items
    // in the next loop must be Buttons, the class the form gives to things that can be clicked.
    for (const char* name : { "opzioni1", "info1" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(madeAs(form->component(name), Made::Plain));
        EXPECT_TRUE(std::ranges::any_of(layout::menu(), [&](const auto& item) { return item.name == name; }));
    }
    for (const char* name : { "azzera1", "calcola1", "copia1", "Esci1", "Dovrina1" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(madeAs(form->component(name), Made::Button));
        EXPECT_TRUE(std::ranges::any_of(layout::menu(), [&](const auto& item) { return item.name == name; }));
    }
    // component() looks up what is on the form, not the form itself, so the window's own name
    // finds nothing.
    EXPECT_EQ(form->component("Form1"), nullptr);
}

// Rectangles are left, top, width, height. A control with a parent counts from that parent:
// RadioButton1 at 8, 8 lies inside GroupBox1, which itself begins at 0, 64. An empty parent means
// the window.
TEST_F(LayoutTest, ControlsStandWhereDrawn)
{
    struct Row {
        const char* name;
        layout::Rect rect;
        const char* parent;
    };
    const Row rows[] = {
        { "Edit1", { 0, 16, 41, 28 }, "" },
        { "Edit2", { 72, 16, 41, 28 }, "" },
        { "Edit3", { 144, 16, 41, 28 }, "" },
        { "Edit4", { 216, 16, 41, 28 }, "" },
        { "Edit5", { 288, 16, 41, 28 }, "" },
        { "Edit6", { 360, 16, 41, 28 }, "" },
        { "GroupBox1", { 0, 64, 433, 33 }, "" },
        { "RadioButton1", { 8, 8, 41, 17 }, "GroupBox1" },
        { "RadioButton2", { 48, 8, 41, 17 }, "GroupBox1" },
        { "CheckBox1", { 144, 8, 57, 17 }, "GroupBox1" },
        { "CheckBox2", { 216, 8, 65, 17 }, "GroupBox1" },
        { "CheckBox3", { 280, 8, 57, 17 }, "GroupBox1" },
        { "CheckBox4", { 344, 8, 73, 17 }, "GroupBox1" },
        { "Button1", { 8, 112, 49, 15 }, "" },
        { "Button2", { 8, 144, 49, 15 }, "" },
        { "Button3", { 8, 176, 49, 15 }, "" },
        { "Button4", { 8, 208, 49, 15 }, "" },
        { "Memo1", { 64, 104, 369, 121 }, "" },
    };
    // The four numbers are compared one by one, so a failure names the side that moved.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const layout::Control* designed = layout::find(row.name);
        ASSERT_NE(designed, nullptr);
        EXPECT_EQ(designed->rect.left, row.rect.left);
        EXPECT_EQ(designed->rect.top, row.rect.top);
        EXPECT_EQ(designed->rect.width, row.rect.width);
        EXPECT_EQ(designed->rect.height, row.rect.height);
        EXPECT_EQ(designed->parent, row.parent);
    }
    // The value labels grow to the right from their left edge.
    const std::pair<const char*, int> valueLabels[]
        = { { "Label2", 112 }, { "Label3", 184 }, { "Label4", 256 }, { "Label5", 328 }, { "Label8", 400 } };
    // Each label begins on the last pixel column of its field: Edit2 covers 72 to 112 (72 + 41 =
    // 113 is the first free pixel) and Label2 begins at 112. Moving a field means moving its
    // label. The width is not checked because autoSize makes it follow the caption.
    for (const auto& [name, left] : valueLabels) {
        SCOPED_TRACE(name);
        EXPECT_EQ(layout::find(name)->rect.left, left);
        EXPECT_EQ(layout::find(name)->rect.top, 16);
        EXPECT_EQ(layout::find(name)->rect.height, 13);
        EXPECT_TRUE(layout::find(name)->autoSize);
    }
    // The outer size is that of the whole window, so its width of 442 is more than the 433 px of
    // client width that the group box and the scale fill.
    const layout::Window& window = layout::window();
    EXPECT_EQ(window.left, 207);
    EXPECT_EQ(window.top, 141);
    EXPECT_EQ(window.outerWidth, 442);
    EXPECT_EQ(window.outerHeight, 332);
}

// This is the designed order, with both sex buttons in it. What Tab really visits depends on which
// of them is checked, and the next test walks that.
TEST_F(LayoutTest, TabChain)
{
    const std::vector<std::string_view> expected { "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6",
        "RadioButton1", "RadioButton2", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "Button1",
        "Button2", "Button3", "Button4", "Memo1" };
    EXPECT_EQ(layout::tabChain(), expected);
}

// Tab from the age field round the window and back: only the checked sex
// button is visited.
TEST_F(LayoutTest, TabVisitsOnlyTheCheckedSexButton)
{
    // Checking the second button is the telling case: a walk that simply took the first button of
    // the group would stop at RadioButton1 and fail.
    form->RadioButton2->setChecked(true);
    desktop.focusOn("Edit1", true);
    std::vector<std::string> visited;
    // The chain has 17 controls and one sex button is skipped, which leaves 16 stops. Sixteen
    // steps from Edit1 therefore end on Edit1 again and prove the wrap at the end.
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(desktop.moveFocus(false));
        visited.push_back(desktop.focus);
    }
    EXPECT_EQ(visited,
        (std::vector<std::string> { "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "RadioButton2", "CheckBox1",
            "CheckBox2", "CheckBox3", "CheckBox4", "Button1", "Button2", "Button3", "Button4", "Memo1",
            "Edit1" }));
    // The argument true goes backwards. From the first field that wraps to the last control, the
    // reverse of the step that closed the round.
    ASSERT_TRUE(desktop.moveFocus(true));
    EXPECT_EQ(desktop.focus, "Memo1");
}

TEST_F(LayoutTest, BarsOfTheScale)
{
    // Percent ranges and colours of the three bars: green to 20, yellow to 30, red to 100. The
    // names do not follow that order, as Shape1 is the last bar on the scale.
    struct Row {
        const char* name;
        int from;
        int to;
        layout::Rgb colour;
    };
    const Row rows[] = {
        { "Shape2", 0, 20, { 0, 255, 0 } },
        { "Shape3", 20, 30, { 255, 255, 0 } },
        { "Shape1", 30, 100, { 255, 0, 0 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const layout::Control* bar = layout::find(row.name);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->kind, Kind::Bar);
        EXPECT_EQ(bar->percentFrom, row.from);
        EXPECT_EQ(bar->percentTo, row.to);
        // The role is checked along with the colour because a background can also follow a system
        // colour, as the value labels do with ToolTip. The bars must keep their own.
        EXPECT_EQ(bar->background.role, layout::Colour::Role::Fixed);
        EXPECT_EQ(bar->background.rgb, row.colour);
    }
}

// In the window font a blank is 3 px and a digit 6 px wide: each number of
// the scale stands where scaleNumbers() says, which is over its bar's end.
TEST_F(LayoutTest, ScaleNumbersStandUnderTheirBars)
{
    const layout::Control* scale = layout::find("Label6");
    ASSERT_NE(scale, nullptr);
    const std::string_view caption = scale->caption;
    std::vector<layout::ScaleNumber> placed;
    // x is the pen position in pixels. It starts at the label's left edge and moves on over blanks
    // and digits alike, so one blank more in the caption shifts all numbers after it by 3 px.
    int x = scale->rect.left;
    for (std::size_t i = 0; i < caption.size();) {
        if (caption[i] == ' ') {
            x += 3;
            ++i;
            continue;
        }
        // For the last number find() gives npos, and min() turns that into the caption's length,
        // so the number ends with the text.
        const std::size_t end = std::min(caption.find(' ', i), caption.size());
        const int left = x;
        // Takes every character up to the next blank as a digit. With the label at 0, twenty
        // blanks and then a two-digit number give left 60 and right 60 + 2 * 6 = 72, so right is
        // one past the last pixel.
        x += 6 * static_cast<int>(end - i);
        placed.push_back({ std::stoi(std::string(caption.substr(i, end - i))), left, x });
        i = end;
    }
    const auto designed = layout::scaleNumbers();
    // Must stop the test when the counts differ, since the loop below uses one index for both
    // lists.
    ASSERT_EQ(placed.size(), designed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(placed[i].percent);
        EXPECT_EQ(designed[i].percent, placed[i].percent);
        EXPECT_EQ(designed[i].left, placed[i].left);
        EXPECT_EQ(designed[i].right, placed[i].right);
    }
}

// The scale's percents and pixels are one fact written in several places. Each bar begins where
// the previous one ends, in percent and on screen; at each boundary stand the number printed for
// its percent and the marker of a risk of that percent. Moving a threshold (red from 30 % to 25 %)
// means moving all of: the two bars' percentTo/percentFrom and rects in Layout.cpp, the number's
// blanks in Label6's caption and its entry in scaleNumbers().
TEST_F(LayoutTest, ScaleBarsPercentsAndPixelsAgree)
{
    // Added to the failure messages below, so that whoever changes one of the values is told which
    // others belong to it.
    const char* toMove = "move together: the bars' percentFrom/percentTo and rect (Layout.cpp), "
                         "Label6's caption and scaleNumbers()";
    std::vector<const layout::Control*> bars;
    for (const layout::Control& c : layout::controls())
        if (c.kind == Kind::Bar)
            bars.push_back(&c);
    // The neighbour checks need the bars from left to right, and the layout does not have to list
    // them so. Only the pointers are sorted; the layout stays as it is.
    std::ranges::sort(bars, {}, &layout::Control::percentFrom);
    // front() and back() on an empty vector are undefined, so the test has to end here if no bar
    // was found.
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front()->percentFrom, 0) << toMove;
    EXPECT_EQ(bars.back()->percentTo, 100) << toMove;

    // A point where the percent scale and the screen must meet. Three bars give four of them: 0,
    // 20, 30 and 100 percent.
    struct Boundary {
        int percent;
        int edge; // the first pixel of the bar that begins there, or past the last bar
    };
    std::vector<Boundary> boundaries;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const layout::Control& bar = *bars[i];
        boundaries.push_back({ bar.percentFrom, bar.rect.left });
        // The first bar has no bar before it. Its boundary is already stored, and going on would
        // index bars[i - 1] with an unsigned i of 0.
        if (i == 0)
            continue;
        const layout::Control& before = *bars[i - 1];
        SCOPED_TRACE(std::string(before.name) + " then " + std::string(bar.name));
        EXPECT_EQ(bar.percentFrom, before.percentTo) << toMove;
        // It may lie over the previous bar's last pixels, never leave a gap.
        EXPECT_GT(bar.rect.left, before.rect.left) << toMove;
        // A bar that begins at 80 and is 40 px wide lets the next one begin anywhere from 81 to
        // 120; at 121 one pixel would stay uncovered.
        EXPECT_LE(bar.rect.left, before.rect.left + before.rect.width) << toMove;
    }
    // The loop stores only where bars begin, so the end of the last one is added here. Without it
    // nothing would check the number and the marker at 100 percent.
    boundaries.push_back({ bars.back()->percentTo, bars.back()->rect.left + bars.back()->rect.width });

    const auto numbers = layout::scaleNumbers();
    for (const Boundary& b : boundaries) {
        SCOPED_TRACE(std::to_string(b.percent) + " % at x " + std::to_string(b.edge));
        // The marker's 16 px square begins 1 px past its Left: its middle is Left + 9.
        EXPECT_NEAR(dovrina::core::markerLeft(b.percent) + 9, b.edge, 6) << toMove;
        // Looks for the exact percent of the boundary, so a threshold moved to 25 also needs a
        // printed 25. The ASSERT keeps the lines below from reading through the end iterator.
        const auto number = std::ranges::find(numbers, b.percent, &layout::ScaleNumber::percent);
        ASSERT_NE(number, numbers.end()) << "no number printed for it: " << toMove;
        // A loose check that the number is near its boundary. For an edge at 100 it must begin at
        // 106 or before and end at 88 or after, so a two-digit number, 12 px wide, may begin
        // anywhere from 76 to 106.
        EXPECT_LE(number->left, b.edge + 6) << toMove;
        EXPECT_GE(number->right, b.edge - 12) << toMove;
    }
}

// Lengths of the runs of blanks, from left to right: "a  b c" gives 2 and 1. Blanks at the start
// or the end count as runs too. Accented letters do no harm, since no byte of a multi-byte UTF-8
// character equals a blank.
std::vector<std::size_t> blankRuns(std::string_view text)
{
    std::vector<std::size_t> runs;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = text.find(' ', i);
        if (start == std::string_view::npos)
            break;
        // A run that reaches the end of the text has no character after it; min() turns npos into
        // the text's length, so the run is still counted and the loop then ends.
        const std::size_t end = std::min(text.find_first_not_of(' ', start), text.size());
        runs.push_back(end - start);
        i = end;
    }
    return runs;
}

// The blanks place these words and numbers on the screen, so their count is part of the layout.
// Tidying the captions would move the headings off their fields and the numbers off their bars.
TEST_F(LayoutTest, HeadingsAndScaleNumbersAreSpacedWithBlanks)
{
    const std::string_view headings = layout::find("Label1")->caption;
    // Five runs between six headings, so there is no blank before the first or after the last.
    EXPECT_EQ(blankRuns(headings), (std::vector<std::size_t> { 17, 10, 12, 13, 14 }));
    std::size_t from = 0;
    for (std::string_view word : { "età", "sistolica", "colesterolo", "HDL", "trigliceridi", "LDL" }) {
        const std::size_t at = headings.find(word, from);
        EXPECT_NE(at, std::string_view::npos) << word;
        // Each search starts at the word found before, which checks the order as well as the
        // presence. When a word is missing, `from` becomes npos and the words after it fail too;
        // the first failure is the one to look at.
        from = at;
    }
    EXPECT_EQ(blankRuns(layout::find("Label6")->caption), (std::vector<std::size_t> { 20, 10, 20, 29, 26 }));
}

TEST_F(LayoutTest, EachValueLabelShowsItsFieldInItsUnit)
{
    struct Row {
        const char* label;
        const char* field;
        const char* unit;
        const char* caption; // after the live handlers of the patient below
    };
    const Row rows[] = {
        { "Label2", "Edit2", "kPa", "18.67" },
        { "Label3", "Edit3", "mmol/L", "5.69" },
        { "Label4", "Edit4", "mmol/L", "1.16" },
        { "Label5", "Edit5", "mmol/L", "1.69" },
        { "Label8", "Edit6", "mmol/L", "3.7" },
    };
    // Edit6 is never written here. Its label's 3.7 comes from the LDL estimate that the handlers
    // make once the last three values are in: 220 - 45 - 150 / 5 = 145 mg/dl. The age is not
    // needed for it.
    form->Edit2->setText("140");
    form->Edit3->setText("220");
    form->Edit4->setText("45");
    form->Edit5->setText("150");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const layout::Control* label = layout::find(row.label);
        EXPECT_EQ(label->describes, row.field);
        EXPECT_EQ(label->unit, row.unit);
        // Even empty, it shows as a small box in the tooltip colour.
        EXPECT_EQ(label->background.role, layout::Colour::Role::ToolTip);
        EXPECT_TRUE(label->autoSize);
        // Asks for the caption the form's object holds; the next line asks for the last text the
        // desktop was given to show. A caption that changes in the object but never reaches the
        // screen fails only there.
        EXPECT_EQ(dynamic_cast<Label*>(form->component(row.label))->caption(), row.caption);
        EXPECT_EQ(desktop.label(row.label).shown.back(), row.caption);
    }
}

// An empty parent marks an entry of the menu bar itself, and those have no shortcut. Each parent
// stands ahead of its items.
TEST_F(LayoutTest, MenuItemsAndShortcuts)
{
    struct Row {
        const char* name;
        const char* parent;
        const char* caption;
        const char* shortcut;
    };
    const Row rows[] = {
        { "opzioni1", "", "opzioni", "" },
        { "azzera1", "opzioni1", "azzera", "F8" },
        { "calcola1", "opzioni1", "calcola", "F5" },
        { "copia1", "opzioni1", "copia", "Ctrl+C" },
        { "Esci1", "opzioni1", "Esci", "F12" },
        { "strumenti1", "", "strumenti", "" },
        { "obiettivi1", "strumenti1", "obiettivi", "F2" },
        { "cuore1", "strumenti1", "punteggio CUORE", "F3" },
        { "info1", "", "info", "" },
        { "Dovrina1", "info1", "Dovrina", "F1" },
    };
    const auto menu = layout::menu();
    // Ends the test on a different count, because the loop pairs menu and rows by index. The order
    // is checked as well, so an item put in the middle needs its row at the same place.
    ASSERT_EQ(menu.size(), std::size(rows));
    for (std::size_t i = 0; i < menu.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(menu[i].name, rows[i].name);
        EXPECT_EQ(menu[i].parent, rows[i].parent);
        EXPECT_EQ(menu[i].caption, rows[i].caption);
        EXPECT_EQ(menu[i].shortcut, rows[i].shortcut);
    }
}

// One control paints the scale: the band from the marker's top (the title's
// too) to its bottom, the whole client width.
TEST_F(LayoutTest, ScaleAreaCoversBarsTextsAndMarker)
{
    // The band ends at 232 + 49 = 281. A bar, number or marker moved beyond that would lie outside
    // the area that is painted.
    const layout::Rect area = layout::scaleArea();
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 232);
    EXPECT_EQ(area.width, 433);
    EXPECT_EQ(area.height, 49);

    // Every painter takes the title and the marker's square from here.
    std::vector<std::string_view> titles;
    // Label6 and Label7 are both of kind ScaleText, so the kind alone does not tell the title from
    // the numbers; isScaleTitle() must pick exactly one.
    for (const layout::Control& c : layout::controls())
        if (layout::isScaleTitle(c))
            titles.push_back(c.name);
    EXPECT_EQ(titles, std::vector<std::string_view> { "Label7" });
    const layout::Control& marker = *layout::find("Shape4");
    const layout::Rect square = layout::kMarkerLook.square;
    // The square's position counts from its control's corner. Beginning at 1 and 16 px wide, it
    // needs a control at least 17 px wide, or its right side would be cut off.
    EXPECT_LE(square.left + square.width, marker.rect.width) << "the square lies in its control";
    EXPECT_LE(square.top + square.height, marker.rect.height);
}

TEST_F(LayoutTest, WindowCaption)
{
    EXPECT_EQ(layout::windowCaption(), "Dovrina 1.1");
}

// Each row gives the control's own hint and the one shown over it. An empty own hint must stay
// empty in the table, with hintShownOver() putting in the window's text. The comparison is exact,
// down to the two blanks after "età".
TEST_F(LayoutTest, HintsFallBackToTheWindowHint)
{
    EXPECT_EQ(layout::window().hint, "età  espressa in anni");
    // Own hint empty: the window's hint shows.
    const std::tuple<const char*, const char*, const char*> rows[] = {
        { "Edit1", "", "età  espressa in anni" },
        { "Memo1", "", "età  espressa in anni" },
        { "RadioButton1", "", "età  espressa in anni" },
        { "Button1", "", "età  espressa in anni" },
        { "GroupBox1", "", "età  espressa in anni" },
        { "Label1", "", "età  espressa in anni" },
        { "Label6", "", "età  espressa in anni" },
        { "Label7", "", "età  espressa in anni" },
        { "Shape1", "", "età  espressa in anni" },
        { "Shape4", "", "età  espressa in anni" },
        { "Edit2", "pressione sistolica in mmHg", "pressione sistolica in mmHg" },
        { "Edit6", "LDL colesterolo in mg/dl", "LDL colesterolo in mg/dl" },
        { "Label2", "valore pressione in kpascal", "valore pressione in kpascal" },
        { "Label8", "mmol/L", "mmol/L" },
        { "CheckBox4", "paziente con cardiopatia ischemica", "paziente con cardiopatia ischemica" },
    };
    for (const auto& [name, own, shown] : rows) {
        const layout::Control& control = *layout::find(name);
        EXPECT_EQ(control.hint, own) << name;
        EXPECT_EQ(layout::hintShownOver(control), shown) << name;
    }
}

// The name a screen reader gets: the one written for it if there is one, otherwise the visible
// caption. If both are empty the result is empty, which the test below reports.
std::string_view accessibleName(const layout::Control& control)
{
    return control.accessibleName.empty() ? control.caption : control.accessibleName;
}

TEST_F(LayoutTest, ScreenReadersHearANameAndADescription)
{
    // A set keeps equal names once, so a size of 12 means that no two of the twelve fields and
    // choices sound alike.
    std::set<std::string_view> choiceNames;
    for (const char* name : { "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "RadioButton1",
             "RadioButton2", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4" })
        choiceNames.insert(accessibleName(*layout::find(name)));
    EXPECT_EQ(choiceNames.size(), 12u);

    // Every control that Tab can reach is checked here. An empty name would still count as one
    // entry in the set above, so this loop is what finds it.
    for (const char* name :
        { "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "RadioButton1", "RadioButton2", "CheckBox1",
            "CheckBox2", "CheckBox3", "CheckBox4", "Button1", "Button2", "Button3", "Button4", "Memo1" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(accessibleName(*layout::find(name)).empty());
        EXPECT_FALSE(layout::find(name)->accessibleDescription.empty());
    }
    // Descriptions are not just copies of the hints: Edit1 and Button1 have an empty hint of their
    // own, yet each must have a description.
    const std::pair<const char*, const char*> described[] = {
        { "Edit1", "età  espressa in anni" },
        { "RadioButton2", "sesso del paziente" },
        { "CheckBox1", "barrare se attualmente fuma" },
        { "Button1", "calcola il rischio e controlla i valori" },
        { "Edit2", "pressione sistolica in mmHg" },
    };
    for (const auto& [name, description] : described)
        EXPECT_EQ(layout::find(name)->accessibleDescription, description) << name;
    // The scale is named by its title.
    EXPECT_EQ(layout::find("Label7")->caption, "stima del rischio di eventi cardiovascolari a 10 anni");
}

} // namespace
