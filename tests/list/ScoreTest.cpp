// A list's patient scored without a window gives, column by column, what the calculator's windows
// show for the same values written into its fields and F5: checked on random patients against the
// real forms on the fake desktop.
#include "form/FakeDesktop.h"

#include "common/PracticeLists.h"

#include "form/CuoreForm.h"
#include "form/GoalsForm.h"
#include "form/Layout.h"
#include "form/Unit1.h"
#include "list/Score.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace dovrina;
using list::Column;

namespace {

// The calculator and its side windows on the fake desktop, every control with a peer.
struct Windows {
    // The desktop is declared first and so destroyed last, after the windows built on it and the
    // controls attached to its edits, memos and check boxes.
    formtest::FakeDesktop desktop;
    std::unique_ptr<TForm1> calculator;
    std::unique_ptr<form::GoalsForm> goals;
    std::unique_ptr<form::CuoreForm> cuore;

    explicit Windows(const std::string& symbol)
    {
        desktop.symbol = symbol;
        // State is reset before the form is built, because the test makes a new set of windows for
        // each patient and one must not start from what the last left.
        resetCalculatorState();
        calculator = std::make_unique<TForm1>(desktop);
        for (const form::layout::Control& designed : form::layout::controls()) {
            const std::string name(designed.name);
            form::Component* control = calculator->component(name);
            // A control of none of these four types, or a name for which component() gives null,
            // fails every cast and is passed over. Radio buttons use the same kind of peer as
            // check boxes, desktop.check().
            if (auto* edit = dynamic_cast<form::Edit*>(control))
                edit->attach(&desktop.edit(name));
            else if (auto* memo = dynamic_cast<form::Memo*>(control))
                memo->attach(&desktop.memo(name));
            else if (auto* box = dynamic_cast<form::CheckBox*>(control))
                box->attach(&desktop.check(name));
            else if (auto* button = dynamic_cast<form::RadioButton*>(control))
                button->attach(&desktop.check(name));
        }
        // The side windows follow the calculator and open before any value is entered, so their
        // views can be read straight after enter().
        goals = std::make_unique<form::GoalsForm>(desktop);
        goals->follow(*calculator);
        goals->open();
        cuore = std::make_unique<form::CuoreForm>(desktop);
        cuore->follow(*calculator);
        cuore->open();
    }

    void enter(const list::Patient& p) { practice::enter(*calculator, *cuore, p, desktop.symbol); }
};

list::Patient randomPatient(std::mt19937& random)
{
    // Gives a whole number, except that with decimals set about one value in four keeps one
    // decimal: 123.46 becomes 123.5 in that case and 123 otherwise.
    auto pick = [&](double low, double high, bool decimals = false) {
        std::uniform_real_distribution<double> d(low, high);
        const double v = d(random);
        return decimals && random() % 4 == 0 ? std::round(v * 10) / 10 : std::round(v);
    };
    list::Patient p;
    // About one draw in ten, made separately for each value, comes from a wider range, so that a
    // run also meets extreme values and not just ordinary patients.
    p.eta = random() % 10 == 0 ? pick(20, 90) : pick(32, 72);
    p.sistolica = random() % 10 == 0 ? pick(0, 320) : pick(85, 210, true);
    p.colesterolo = random() % 10 == 0 ? pick(0, 600) : pick(120, 330, true);
    p.hdl = random() % 10 == 0 ? pick(0, 400) : pick(18, 105, true);
    p.trigliceridi = random() % 10 == 0 ? pick(0, 1300) : pick(40, 600, true);
    // When LDL is not typed the 0 is only a filler: ldlTyped tells the two cases apart, and
    // describe() leaves the value out.
    p.ldlTyped = random() % 4 == 0;
    p.ldl = p.ldlTyped ? pick(0, 250, true) : 0;
    p.maschio = random() % 2 == 0;
    p.fumo = random() % 3 == 0;
    p.diabete = random() % 5 == 0;
    p.ivs = random() % 8 == 0;
    p.cardIsch = random() % 6 == 0;
    p.treated = random() % 3 == 0;
    return p;
}

std::string describe(const list::Patient& p)
{
    // std::to_string writes six decimals, enough to show in full values that have at most one.
    return "eta " + std::to_string(p.eta) + ", sistolica " + std::to_string(p.sistolica) + ", colesterolo "
        + std::to_string(p.colesterolo) + ", hdl " + std::to_string(p.hdl) + ", trigliceridi "
        + std::to_string(p.trigliceridi) + (p.ldlTyped ? ", ldl " + std::to_string(p.ldl) : "")
        + (p.maschio ? ", M" : ", F") + (p.fumo ? ", fumo" : "") + (p.diabete ? ", diabete" : "")
        + (p.ivs ? ", IVS" : "") + (p.cardIsch ? ", card. isch." : "") + (p.treated ? ", trattato" : "");
}

TEST(Score, EveryColumnIsWhatTheWindowsShowAfterF5)
{
    // The seed changes with each run and is not reported, so a failure is repeated from the
    // patient and symbol in the trace below.
    std::mt19937 random { std::random_device {}() };
    for (const std::string symbol : { ",", "." }) {
        for (int round = 0; round < 400; ++round) {
            const list::Patient p = randomPatient(random);
            SCOPED_TRACE(describe(p) + ", symbol " + symbol);
            Windows w(symbol);
            w.enter(p);
            const list::Score s = list::score(p);
            auto column = [&](Column c) { return list::columnText(s, c, symbol); };

            // A message box means the values were refused: the outcome column must hold the text
            // of the last box and the others stay blank.
            if (!w.desktop.boxes.empty()) {
                EXPECT_EQ(column(Column::Outcome), w.desktop.boxes.back().text);
                // The bound stops one short of kColumns because Outcome is the last column,
                // checked just above.
                for (int c = 0; c + 1 < list::kColumns; ++c)
                    EXPECT_EQ(column(static_cast<Column>(c)), "");
                continue;
            }
            EXPECT_EQ(column(Column::Outcome), "");
            const form::GoalsView& goals = w.goals->view();
            // A failure here ends the whole test, before rows.front() is read from an incomplete
            // view.
            ASSERT_TRUE(goals.complete);
            EXPECT_EQ(column(Column::FiveYears), goals.rows.front().fiveYears);
            EXPECT_EQ(column(Column::TenYears), goals.rows.front().tenYears);
            EXPECT_EQ(column(Column::CardiovascularAge), goals.age);
            EXPECT_EQ(column(Column::LdlUsed), w.calculator->Edit6->text());
            const std::string& report = w.calculator->Memo1->text();
            // The window has no yes or no to compare with, so the advice is looked for in the
            // report's text, which is printed on a mismatch.
            EXPECT_EQ(column(Column::Statins), practice::advisesStatins(report) ? "sì" : "no") << report;
            const form::CuoreView& cuore = w.cuore->view();
            if (cuore.scored) {
                EXPECT_EQ(column(Column::Cuore), cuore.riskFigure);
                // Classes count from 1 and the numerals from 0, so class 1 reads kNumerals[0].
                EXPECT_EQ(column(Column::CuoreClass), form::cuore::kNumerals[cuore.classNumber - 1]);
            } else {
                // Without a score the CUORE column carries the reason in place of a figure, and
                // the class stays blank.
                EXPECT_EQ(column(Column::Cuore), cuore.reason);
                EXPECT_EQ(column(Column::CuoreClass), "");
            }
        }
    }
}

} // namespace
