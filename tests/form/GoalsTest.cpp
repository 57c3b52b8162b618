// The goals window against a fake peer: opened and raised by F2, following the
// calculator after each change without taking the focus, closed, and copied.
#include "GoalsFixture.h"
#include "common/GoalsTexts.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace dovrina::form;

// Tests the goals window through the views its peer records: the length of peer.shown counts the
// updates and its last element is what the user sees. Decimals show a point unless a test sets the
// comma, because that is the fake desktop's default.
class GoalsTest : public GoalsFixture
{
protected:
    // The rows as "label five ten", as a reader checks them.
    static std::vector<std::string> rows(const GoalsView& view)
    {
        std::vector<std::string> found;
        for (const GoalsRowView& row : view.rows)
            found.push_back(row.label + " " + row.fiveYears + " " + row.tenYears);
        return found;
    }
};

TEST_F(GoalsTest, F2OpensUpToDateThenOnlyRaises)
{
    // Typed while the window is closed, so the single view after opening proves that open() works
    // out the present state by itself and not from updates it was sent.
    firstPatient();
    EXPECT_TRUE(peer.shown.empty()) << "closed: nothing is shown";
    goals.open();
    ASSERT_EQ(peer.shown.size(), 1u);
    EXPECT_EQ(peer.raises, 1);
    EXPECT_TRUE(peer.shown.back().complete);
    EXPECT_EQ(rows(peer.shown.back()).front(), "Rischio attuale 11.08 23.41");
    EXPECT_EQ(peer.shown.back().age, "oltre 74 anni");

    EXPECT_EQ(peer.focused, std::vector<std::string> { "GoalsCopy" }) << "it opens on \"copia\"";

    // Again: brought to the front, nothing new to show, the focus where the user left it.
    goals.open();
    EXPECT_EQ(peer.shown.size(), 1u);
    EXPECT_EQ(peer.raises, 2);
    EXPECT_EQ(peer.focused.size(), 1u);

    // Closed and opened again, it opens on "copia" again.
    goals.close();
    goals.open();
    EXPECT_EQ(peer.focused, (std::vector<std::string> { "GoalsCopy", "GoalsCopy" }));
}

TEST_F(GoalsTest, FollowsEveryKindOfChangeOncePerUserAction)
{
    goals.open();
    // Opening on empty fields still shows a view, one marked incomplete.
    ASSERT_FALSE(peer.shown.back().complete);

    firstPatient();
    // The six rows are the present risk, without smoking, the pressure goal, the cholesterol goal,
    // all goals together and the reference person. The row without smoking is there because this
    // patient smokes.
    EXPECT_EQ(rows(peer.shown.back()).size(), 6u);
    EXPECT_EQ(rows(peer.shown.back())[1], "Senza fumo 5.57 13.16");

    struct Change {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> rows;
    };
    // The changes add up: the second starts from the non-smoker left by the first. Unticking the
    // smoker box removes the row without smoking, leaving five, and its old figures, 5.57 and
    // 13.16, become the present risk.
    const std::vector<Change> changes {
        { "the smoker box", [this] { click(form->CheckBox1); },
            { "Rischio attuale 5.57 13.16", "Pressione sistolica 120 mmHg 3.60 9.02",
                "Colesterolo totale fino a 160, HDL almeno 45 mg/dl 3.95 9.79",
                "Tutti gli obiettivi insieme 2.46 6.48", "Persona di riferimento 2.46 6.48" } },
        { "the sex button", [this] { click(form->RadioButton2); },
            { "Rischio attuale 3.57 8.96", "Pressione sistolica 120 mmHg 2.20 5.87",
                "Colesterolo totale fino a 160, HDL almeno 45 mg/dl 2.44 6.43",
                "Tutti gli obiettivi insieme 1.46 4.07", "Persona di riferimento 1.46 4.07" } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Counted just before the action, so a click that sets off several changes inside the
        // calculator still has to end in a single display.
        const std::size_t before = peer.shown.size();
        change.act();
        if (!change.rows.empty()) {
            EXPECT_EQ(peer.shown.size(), before + 1) << "one update per user action";
            EXPECT_EQ(rows(peer.shown.back()), change.rows);
        }
    }
    // A digit typed and taken back: HDL 45 -> 450 -> 45, each keystroke one update.
    const std::vector<std::string> before = rows(peer.shown.back());
    const std::size_t count = peer.shown.size();
    // Without a selection the key is added at the end, 45 to 450. Selecting the whole text here
    // would replace it with 0.
    desktop.focusOn("Edit4", false);
    keys("0");
    EXPECT_EQ(peer.shown.size(), count + 1);
    EXPECT_EQ(rows(peer.shown.back()).front(), "Rischio attuale 0.12 0.42");
    keys("\b");
    EXPECT_EQ(peer.shown.size(), count + 2);
    EXPECT_EQ(rows(peer.shown.back()), before);
    EXPECT_EQ(peer.raises, 1) << "updates never raise the window";
}

TEST_F(GoalsTest, EachKeystrokeShowsAtOnceAndLeavesTheFocus)
{
    goals.open();
    firstPatient();
    type(form->Edit4, "4");
    // Taken after the 4 has replaced the old 45, so just the next key is counted.
    const std::size_t before = peer.shown.size();
    // HDL typed anew: "4" then "40", each keystroke a full update, the cascade through the
    // LDL field counted once.
    EXPECT_EQ(rows(peer.shown.back()).size(), 6u);
    // keys() leaves the focus and the selection alone, so the 0 continues the 4 already typed and
    // makes 40.
    keys("0");
    EXPECT_EQ(peer.shown.size(), before + 1);
    // An HDL of 40 is below the 45 named in this row, so both parts of the cholesterol goal are
    // open for this patient.
    EXPECT_EQ(rows(peer.shown.back())[3], "Colesterolo totale fino a 160, HDL almeno 45 mg/dl 8.32 18.46");
    EXPECT_EQ(desktop.focus, "Edit4");
    EXPECT_EQ(form->Edit4->text(), "40");
    EXPECT_EQ(peer.raises, 1);
}

TEST_F(GoalsTest, AnAgeOutOfRangeEmptiesTheGoalsWhileTheReportStays)
{
    firstPatient();
    goals.open();
    // Copied before the key, since the field's text may change under a reference.
    const std::string report = form->Memo1->text();
    // "50" becomes "500": above 72 the age handler does not recalculate, so the report keeps
    // its last lines; the goals do not.
    desktop.focusOn("Edit1", false);
    keys("0");
    EXPECT_EQ(form->Memo1->text(), report);
    EXPECT_FALSE(peer.shown.back().complete);
    EXPECT_EQ(goals.copyText(), kIncompleteGoals);
    keys("\b");
    // Taking the 0 back makes the age 50 again, and the goals return without the window being
    // opened again.
    EXPECT_TRUE(peer.shown.back().complete);
}

TEST_F(GoalsTest, F8EmptiesItInOneUpdateAndTheNextPatientFills)
{
    firstPatient();
    goals.open();
    // Clearing touches many fields one after the other. Comparing with this count shows that the
    // window waits for the end instead of showing the half-empty states between.
    const std::size_t before = peer.shown.size();
    form->azzera1->userClicked();
    EXPECT_EQ(peer.shown.size(), before + 1) << "every field emptied, one update";
    EXPECT_FALSE(peer.shown.back().complete);
    EXPECT_EQ(desktop.focus, "Edit1");

    // Man 45, 130 mmHg, 200/50, smoker.
    type(form->Edit1, "45");
    type(form->Edit2, "130");
    type(form->Edit3, "200");
    type(form->Edit4, "50");
    type(form->Edit5, "150");
    // A click toggles, so this makes a smoker only because the clearing above unticked the box;
    // the row without smoking below confirms it.
    click(form->CheckBox1);
    // All goals together comes out below the reference person here, 1.35 against 1.55, because
    // this HDL of 50 is above the goal's 45 and is kept. With an HDL of 45, as in the earlier
    // patient, the two rows are equal.
    EXPECT_EQ(rows(peer.shown.back()),
        (std::vector<std::string> { "Rischio attuale 5.40 12.81", "Senza fumo 2.36 6.25",
            "Pressione sistolica 120 mmHg 4.32 10.57",
            "Colesterolo totale fino a 160, HDL almeno 45 mg/dl 4.25 10.42",
            "Tutti gli obiettivi insieme 1.35 3.80", "Persona di riferimento 1.55 4.31" }));
    EXPECT_EQ(peer.shown.back().age, "61 anni");
}

TEST_F(GoalsTest, ChangesTheGoalsDoNotUseShowNothing)
{
    firstPatient();
    goals.open();
    // The calculator does change here, but the goals come out the same, so the peer must not be
    // told to display them again.
    const std::size_t before = peer.shown.size();
    click(form->CheckBox4); // "card. isch." changes the advice only
    type(form->Edit6, "130");
    EXPECT_EQ(peer.shown.size(), before);
}

TEST_F(GoalsTest, EscAndTheCloseBoxStopTheUpdatesUntilF2)
{
    firstPatient();
    goals.open();
    goals.close();
    // close() asks the peer to close its window, and the peer answers with closed(). That answer
    // is what a window closed by the user sends on its own, which is the second half of this test.
    EXPECT_EQ(peer.closes, 1);
    EXPECT_FALSE(goals.isOpen());
    const std::size_t before = peer.shown.size();
    click(form->CheckBox1);
    EXPECT_EQ(peer.shown.size(), before) << "closed: no update";

    // Opened again, it shows the state of now.
    goals.open();
    EXPECT_EQ(rows(peer.shown.back()).front(), "Rischio attuale 5.57 13.16");

    // Called directly, as when the user closes the window, so the form does not ask the peer to
    // close it a second time.
    goals.closed(); // the close box: the peer reports it
    EXPECT_FALSE(goals.isOpen());
    click(form->CheckBox1);
    // The click makes the patient a smoker again, which would give six rows. Five means that the
    // last view is still the one shown before closing.
    EXPECT_EQ(peer.shown.back().rows.size(), 5u);
}

TEST_F(GoalsTest, CopiesItsTextInEitherDecimalSymbol)
{
    // Set before anything is typed, so the figures are written with a comma from the start.
    desktop.symbol = ",";
    firstPatient();
    goals.open();
    EXPECT_EQ(goals.copyText(), kFirstPatientGoals);
    goals.copyButton().userClicked();
    EXPECT_EQ(desktop.clipboard, kFirstPatientGoals);

    desktop.symbol = ".";
    form->decimalSymbolChanged(); // the front end's call when the regional settings change
    const std::string point = withDecimalPoint(kFirstPatientGoals);
    goals.copy();
    EXPECT_EQ(desktop.clipboard, point);
    EXPECT_NE(point.find("11.08\t23.41"), std::string::npos);
    // The comma after 160 is punctuation, not a decimal symbol, so it must survive the change to a
    // point.
    EXPECT_NE(point.find("fino a 160, HDL"), std::string::npos);

    desktop.symbol = ",";
    form->azzera1->userClicked();
    goals.copy();
    EXPECT_EQ(desktop.clipboard, kIncompleteGoals);
}

TEST_F(GoalsTest, ScreenReadersHearEachRowWithItsValues)
{
    desktop.symbol = ",";
    firstPatient();
    goals.open();
    const GoalsView& view = peer.shown.back();
    // The spoken name joins the label and both figures with their years, since a reader without
    // the column headings could not tell the two numbers apart.
    EXPECT_EQ(view.rows[1].accessibleName, "Senza fumo: 5 anni 5,57, 10 anni 13,16");
    EXPECT_EQ(view.rows[1].scaleDescription, "rischio a 10 anni: 13,16 %");
    EXPECT_EQ(view.ageAccessibleName, "Età cardiovascolare: oltre 74 anni");
}

TEST_F(GoalsTest, WhatShowsAndWhatScreenReadersHearIsDecidedHere)
{
    // Incomplete data, complete, incomplete again: the line or the age and caveat, never both.
    goals.open();
    // Asks the last view about each control in layout order, so the lists compared below fix the
    // order as well as the choice.
    auto shown = [this] {
        std::vector<std::string> names;
        for (const layout::Control& c : goals::controls())
            if (peer.shown.back().shows(c))
                names.emplace_back(c.name);
        return names;
    };
    const std::vector<std::string> always { "GoalsHeading", "GoalsFiveYears", "GoalsTenYears" };
    auto with = [&always](std::initializer_list<const char*> more) {
        std::vector<std::string> names = always;
        // Position 3 is just after the three headings. The names that vary go there and the two
        // buttons are added at the end, which follows the order of the layout.
        names.insert(names.begin() + 3, more.begin(), more.end());
        names.emplace_back("GoalsCopy");
        names.emplace_back("GoalsPrint"); // greyed while the data are incomplete
        return names;
    };
    const auto incomplete = with({ "GoalsIncomplete" });
    const auto complete = with({ "GoalsAgeLabel", "GoalsAge", "GoalsCaveat" });
    EXPECT_EQ(shown(), incomplete);
    firstPatient();
    EXPECT_EQ(shown(), complete);
    desktop.focusOn("Edit1", false);
    keys("0"); // age 500
    EXPECT_EQ(shown(), incomplete);
    keys("\b");
    EXPECT_EQ(shown(), complete);

    // The age is heard once, with its title; every other part by its own text.
    const GoalsView& view = peer.shown.back();
    for (const layout::Control& c : goals::controls()) {
        SCOPED_TRACE(std::string(c.name));
        // An empty name means that the control has none of its own beyond the text it shows. The
        // title of the age carries the whole phrase.
        EXPECT_EQ(view.accessibleName(c),
            c.name == goals::kAgeLabelName ? "Età cardiovascolare: oltre 74 anni" : "");
    }
}

// The front ends bind each button of the layout to the form's button of its name.
TEST_F(GoalsTest, EachButtonOfTheLayoutIsOneOfTheForms)
{
    // Looked up by name, a control that is not a button must give null, so a front end can try
    // each one. The two checks below make sure that the names lead to the right buttons and not
    // just to some button.
    for (const layout::Control& c : goals::controls())
        EXPECT_EQ(goals.button(c.name) != nullptr, c.kind == layout::Kind::Button) << c.name;
    EXPECT_EQ(goals.button("GoalsCopy"), &goals.copyButton());
    EXPECT_EQ(goals.button(goals::kPrintName), &goals.printButton());
}

TEST(GoalsRowParts, OnlyWhatChangedIsRepainted)
{
    using enum goals::RowPart;
    GoalsRowView row;
    row.label = "Senza fumo";
    row.fiveYears = "5,57";
    row.tenYears = "13,16";
    row.marker = { 40, 0, 7, 17 };
    // Changes a copy and compares it with the untouched row, so each line below starts from the
    // same state.
    auto changed = [&row](auto change) {
        GoalsRowView next = row;
        change(next);
        return changedParts(&row, next);
    };
    using Parts = std::vector<goals::RowPart>;
    const Parts all { Label, FiveYears, TenYears, Scale };
    // With no earlier row there is nothing on screen to keep, so every part is painted.
    EXPECT_EQ(changedParts(nullptr, row), all);
    EXPECT_EQ(changed([](GoalsRowView&) {}), Parts {});
    // A new label means that another row has taken this slot, so the whole slot is painted even
    // though its figures are equal.
    EXPECT_EQ(changed([](GoalsRowView& r) { r.label = "Persona di riferimento"; }), all);
    EXPECT_EQ(changed([](GoalsRowView& r) { r.fiveYears = "5,58"; }), Parts { FiveYears });
    EXPECT_EQ(changed([](GoalsRowView& r) { r.tenYears = "13,20"; }), Parts { TenYears });
    EXPECT_EQ(changed([](GoalsRowView& r) { r.marker.left = 41; }), Parts { Scale });
    EXPECT_EQ(changed([](GoalsRowView& r) {
        r.tenYears = "13,20";
        r.marker.left = 41;
    }),
        (Parts { TenYears, Scale }));
}

TEST_F(GoalsTest, TheCalculatorBehavesAsWithoutIt)
{
    // Same keystrokes, with and without the goals window open: the same report and calcola runs.
    firstPatient();
    // Both values are copied out here, because restart destroys the form that holds them.
    const std::string report = form->Memo1->text();
    const int runs = form->calcolaRuns;
    restart();
    goals.attach(&peer);
    // The goals form outlives the restart and has to be pointed at the new calculator, or it would
    // hear of none of the typing below.
    goals.follow(*form);
    goals.open();
    firstPatient();
    EXPECT_EQ(form->Memo1->text(), report);
    EXPECT_EQ(form->calcolaRuns, runs);
}

} // namespace

namespace {

using namespace dovrina::form;

TEST(GoalsLayout, MiniScaleIsTheCalculatorsScaleAtAQuarter)
{
    const std::vector<goals::MiniBar> bars = goals::miniBars();
    // Stops here on a wrong count, since the loop indexes the three expected rows by the same
    // number.
    ASSERT_EQ(bars.size(), 3u);
    // The calculator's bars in their painting order: red, green, then yellow over green's end.
    const struct {
        const char* name;
        layout::Rect rect;
        int from;
        int to;
    } expected[] = {
        { "Shape1", { 31, 4, 68, 9 }, 30, 100 },
        { "Shape2", { 3, 4, 19, 9 }, 0, 20 },
        { "Shape3", { 21, 4, 10, 9 }, 20, 30 },
    };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(bars[i].name, expected[i].name);
        EXPECT_EQ(bars[i].rect, expected[i].rect);
        EXPECT_EQ(bars[i].percentFrom, expected[i].from);
        EXPECT_EQ(bars[i].percentTo, expected[i].to);
        EXPECT_EQ(bars[i].colour.rgb, layout::find(expected[i].name)->background.rgb);
    }
}

TEST(GoalsLayout, MiniMarkerStandsWhereTheCalculatorsDoesAtAQuarter)
{
    const struct {
        double risk;
        // The full marker travels 376 pixels for 100 %, so 6.48 % stands at about 24 and a quarter
        // of that is 6; likewise 88 gives 22 and 376 gives 94.
        int left; // the calculator's marker left edge: 0, 88 (23.41 %), 376 (100 %)
    } cases[] = { { 0, 0 }, { 23.41, 22 }, { 6.48, 6 }, { 100, 94 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.risk);
        const layout::Rect marker = goals::miniMarker(c.risk);
        EXPECT_EQ(marker.left, c.left);
        EXPECT_EQ(marker.width, 7);
    }
    // Whole on the mini scale at either end and for a risk no report gives; centred on 0 % and
    // 100 % of the bars.
    const std::vector<goals::MiniBar> bars = goals::miniBars();
    const int zero = bars[1].rect.left;
    const int hundred = bars[0].rect.left + bars[0].rect.width;
    // The marker is 7 wide, so its middle is 3 pixels from its left edge. At 0 % that is 0 + 3,
    // the left edge of green; at 100 % it is 94 + 3 = 97, two short of the right end of red at 31
    // + 68 = 99.
    EXPECT_EQ(goals::miniMarker(0).left + 3, zero);
    EXPECT_EQ(goals::miniMarker(100).left + 3, hundred - 2);
    // Values outside 0 to 100 must be held at the ends. NaN is tried as well because it compares
    // false with any bound and so passes through an ordinary clamp.
    for (double risk : { -5.0, 0.0, 100.0, 1e9, std::nan("") }) {
        const layout::Rect marker = goals::miniMarker(risk);
        EXPECT_GE(marker.left, 0) << risk;
        EXPECT_LE(marker.left + marker.width, goals::rowColumns().scale.width) << risk;
    }
}

TEST(GoalsLayout, PlacesKeepEveryLineInsideTheWindowAndApart)
{
    const goals::Window& w = goals::window();
    const goals::RowColumns& columns = goals::rowColumns();
    // Slots count from 0, so the last one is kRowSlots - 1, while rowTop(kRowSlots) is the line
    // just below all the rows.
    const int lastRowBottom = goals::rowTop(goals::kRowSlots - 1) + columns.scale.height;
    EXPECT_LT(lastRowBottom, goals::find("GoalsAgeLabel")->rect.top);
    // Everything below the rows follows the last slot: one slot more moves it all down by a row.
    EXPECT_EQ(goals::find("GoalsAgeLabel")->rect.top, goals::rowTop(goals::kRowSlots) + 4);
    EXPECT_EQ(w.clientHeight - goals::rowTop(goals::kRowSlots), 88);
    for (int slot = 0; slot < goals::kRowSlots; ++slot) {
        const layout::Rect band = goals::rowBand(slot);
        // Bands touch without gap or overlap, so repainting one slot neither leaves a strip behind
        // nor spoils its neighbour.
        EXPECT_EQ(band.top + band.height, goals::rowTop(slot + 1));
        for (goals::RowPart part : goals::kRowParts) {
            const layout::Rect r = goals::rowPart(part);
            // The parts are placed relative to their band, so they are compared with its size and
            // not with its position in the window.
            EXPECT_LE(r.top + r.height, band.height);
            EXPECT_LE(r.left + r.width, band.width);
        }
    }
    for (const layout::Control& c : goals::controls()) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_LE(c.rect.left + c.rect.width, w.clientWidth);
        EXPECT_LE(c.rect.top + c.rect.height, w.clientHeight);
    }
    EXPECT_LE(columns.scale.left + columns.scale.width, w.clientWidth);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The prefix is 12 characters long, and what follows it must be the calculator's own caption.
    EXPECT_EQ(goals::windowCaption().rfind("Obiettivi - ", 0), 0u);
    EXPECT_EQ(goals::windowCaption().substr(12), layout::windowCaption());
}

} // namespace

namespace {

using namespace dovrina::form;

TEST(GoalsLayout, OpensBesideTheCalculatorInsideTheWorkArea)
{
    const layout::Rect work { 0, 0, 1920, 1040 };
    const layout::Rect multi { -1280, 0, 3200, 1024 }; // a second screen on the left
    const struct {
        const char* why;
        layout::Rect calculator;
        layout::Rect work;
        layout::Rect expected;
    } cases[] = {
        { "room on the right", { 207, 141, 458, 371 }, work, { 673, 141, 556, 275 } },
        { "only on the left", { 1300, 100, 458, 371 }, work, { 736, 100, 556, 275 } },
        { "neither side: against the right edge", { 400, 100, 1000, 371 }, { 0, 0, 1500, 900 },
            { 944, 100, 556, 275 } },
        { "low calculator: lifted into the work area", { 207, 900, 458, 371 }, work, { 673, 765, 556, 275 } },
        { "calculator above the work area", { 207, -50, 458, 371 }, work, { 673, 0, 556, 275 } },
        { "left screen at negative coordinates", { -1200, 50, 458, 371 }, multi, { -734, 50, 556, 275 } },
        { "screen narrower than the window", { 0, 0, 300, 200 }, { 0, 0, 500, 240 }, { 0, 0, 556, 275 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(goals::openingPlace(c.calculator, 556, 275, c.work), c.expected);
    }
}

} // namespace
