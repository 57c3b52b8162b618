/*
 * Checks the second risk estimate from input limits to displayed figure. Raw values first pass
 * reason(), which names the first obstacle or None; only then are age and pressure reduced to
 * whole numbers and given to risk10(). The percentage is rounded once, to whole tenths, and the
 * text, the class and the place on the scale all derive from those tenths, so they cannot
 * disagree. The tests follow that order.
 */
#include "core/Cuore.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace dovrina::core::cuore;

namespace {

// The official ISS calculator's answers: sex, age, smoker, the two systolic readings, total, HDL,
// diabetes, treatment, and the figure it shows.
struct Official {
    const char* name;
    bool male;
    double age;
    bool smoker;
    double firstSystolic;
    // 0 stands for no second reading.
    double secondSystolic;
    double total;
    double hdl;
    bool diabetes;
    bool treated;
    // Kept as text with a decimal comma, so the comparison covers rounding and formatting too.
    const char* shown;
};

// Runs the whole path for one person. The check of reason() is an EXPECT because a fatal ASSERT
// cannot be used in a function that returns a value; it makes sure that the case lies within the
// limits the estimate accepts.
std::string shownFor(const Official& c)
{
    const Values values { c.age, c.firstSystolic, c.secondSystolic, c.total, c.hdl, false };
    EXPECT_EQ(reason(values), Reason::None) << c.name;
    const Patient patient { c.male, wholeYears(c.age), systolicUsed(c.firstSystolic, c.secondSystolic),
        c.total, c.hdl, c.smoker, c.diabetes, c.treated };
    return tenthsText(shownTenths(risk10(patient)), ",");
}

// The cases with two readings depend on the rounded mean: 150 and 135 enter the equation as 142,
// 193 and 200 as 196.
TEST(Cuore, AgreesWithTheOfficialCalculator)
{
    const Official cases[] = {
        { "man 69, lowest values", true, 69, true, 90, 90, 130, 20, false, false, "10,7" },
        { "woman 53, treated diabetic, two readings", false, 53, true, 150, 135, 148, 54, true, true, "6,3" },
        { "man 69, readings 193 and 200", true, 69, true, 193, 200, 282, 24, false, false, "65,5" },
        { "woman 69, highest values", false, 69, false, 200, 200, 320, 20, true, true, "53,0" },
        // The 1991 equation gives this man 23,41 %.
        { "man 50, smoker, 140, 220/45", true, 50, true, 140, 0, 220, 45, false, false, "6,2" },
    };
    for (const Official& c : cases)
        EXPECT_EQ(shownFor(c), c.shown) << c.name;
}

// Ties go to the even neighbour, so 142.5 falls to 142 while 113.5 rises to 114; rounding half up
// would give 143 for the first. A single reading is rounded the same way. Age is cut and not
// rounded: 69.9 stays 69.
TEST(Cuore, SystolicMeanRoundsHalfToEven)
{
    EXPECT_EQ(systolicUsed(150, 135), 142); // 142.5
    EXPECT_EQ(systolicUsed(115, 112), 114); // 113.5
    EXPECT_EQ(systolicUsed(193, 200), 196); // 196.5
    EXPECT_EQ(systolicUsed(141, 142), 142); // 141.5
    EXPECT_EQ(systolicUsed(140, 0), 140); // no second reading
    EXPECT_EQ(systolicUsed(140.5, 0), 140); // one reading with decimals, pasted in
    EXPECT_EQ(wholeYears(69.9), 69);
}

TEST(Cuore, LimitsJustInsideAndJustOutside)
{
    // A person well within every limit. Each case changes only the values it names, so a reason
    // can have no other cause.
    const Values inside { 50, 140, 0, 200, 50, false };
    struct Case {
        const char* name;
        Values values;
        Reason expected;
    };
    // Works on a copy, so no change leaks into the next case.
    auto with = [&](auto change) {
        Values v = inside;
        change(v);
        return v;
    };
    // Both ends of each range belong to it. The limits apply to the reduced values: age 34.9
    // counts as 34 and is out, and readings of 210 and 180 are in because their mean is 195.
    const Case cases[] = {
        { "inside", inside, Reason::None },
        { "age 35", with([](Values& v) { v.age = 35; }), Reason::None },
        { "age 34.9", with([](Values& v) { v.age = 34.9; }), Reason::Age },
        { "age 69.9 is 69", with([](Values& v) { v.age = 69.9; }), Reason::None },
        { "age 70", with([](Values& v) { v.age = 70; }), Reason::Age },
        { "systolic 90", with([](Values& v) { v.systolic = 90; }), Reason::None },
        { "systolic 89", with([](Values& v) { v.systolic = 89; }), Reason::Systolic },
        { "systolic 200", with([](Values& v) { v.systolic = 200; }), Reason::None },
        { "systolic 201", with([](Values& v) { v.systolic = 201; }), Reason::Systolic },
        { "mean 200.5 is 200", with([](Values& v) { v.systolic = 199, v.secondSystolic = 202; }),
            Reason::None },
        { "mean 201.5 is 202", with([](Values& v) { v.systolic = 201, v.secondSystolic = 202; }),
            Reason::Systolic },
        { "a second reading brings 210 in", with([](Values& v) { v.systolic = 210, v.secondSystolic = 180; }),
            Reason::None },
        { "total 130", with([](Values& v) { v.total = 130; }), Reason::None },
        { "total 129", with([](Values& v) { v.total = 129; }), Reason::Total },
        { "total 320", with([](Values& v) { v.total = 320; }), Reason::None },
        { "total 321", with([](Values& v) { v.total = 321; }), Reason::Total },
        { "HDL 20", with([](Values& v) { v.hdl = 20; }), Reason::None },
        { "HDL 19", with([](Values& v) { v.hdl = 19; }), Reason::Hdl },
        { "HDL 100", with([](Values& v) { v.hdl = 100; }), Reason::None },
        { "HDL 101", with([](Values& v) { v.hdl = 101; }), Reason::Hdl },
        { "negative age", with([](Values& v) { v.age = -50; }), Reason::Age },
    };
    for (const Case& c : cases)
        EXPECT_EQ(reason(c.values), c.expected) << c.name;
}

TEST(Cuore, TheFirstReasonThatAppliesWins)
{
    // Every value out of range and heart disease ticked: each reason shows once those before it go.
    Values v { 80, 250, 0, 400, 150, true };
    // A missing age or first systolic reading comes before everything else, even heart disease.
    EXPECT_EQ(reason({ 0, 250, 0, 400, 150, true }), Reason::Incomplete);
    EXPECT_EQ(reason({ 80, 0, 0, 400, 150, true }), Reason::Incomplete);
    EXPECT_EQ(reason({ 80, 250, 0, 400, 150, true }), Reason::IschaemicHeartDisease);
    // From here each step repairs just the value last reported, so the next reason in the order
    // has to appear.
    v.ischaemicHeartDisease = false;
    EXPECT_EQ(reason(v), Reason::Age);
    v.age = 50;
    EXPECT_EQ(reason(v), Reason::Systolic);
    v.systolic = 140;
    EXPECT_EQ(reason(v), Reason::Total);
    v.total = 200;
    EXPECT_EQ(reason(v), Reason::Hdl);
    // A value that is not a number counts as missing, not as out of range.
    EXPECT_EQ(
        reason({ 50, 140, 0, 200, std::numeric_limits<double>::quiet_NaN(), false }), Reason::Incomplete);
}

// The class is taken from the rounded tenths, not the raw percentage: 4.95 becomes 50 tenths and
// so class II, although it is below 5. In the same way 29.95 reaches class VI. A lower bound
// belongs to the higher class, as 20 to V.
TEST(Cuore, ClassesAreDecidedOnTheFigureShown)
{
    const struct {
        double percent;
        const char* shown;
        int riskClass;
    } cases[] = {
        { 0, "0,0", 1 },
        { 4.94, "4,9", 1 },
        { 4.95, "5,0", 2 }, // half up: shown as 5,0, so class II
        { 9.949, "9,9", 2 },
        { 9.96, "10,0", 3 },
        { 14.96, "15,0", 4 },
        { 19.94, "19,9", 4 },
        { 20, "20,0", 5 },
        { 29.95, "30,0", 6 },
        { 99.99, "100,0", 6 },
    };
    for (const auto& c : cases) {
        const int tenths = shownTenths(c.percent);
        EXPECT_EQ(tenthsText(tenths, ","), c.shown) << c.percent;
        EXPECT_EQ(riskClass(tenths), c.riskClass) << c.percent;
    }
    // 63 tenths are 6.3 %; the decimal symbol is the caller's choice.
    EXPECT_EQ(tenthsText(63, "."), "6.3");
}

// The argument is in tenths of a percent and the result runs from 0 to 1. The six classes get
// equal widths although they span different ranges, so a figure is placed by its share of its own
// class: 25 % is halfway through the fifth, (4 + 0.5) / 6.
TEST(Cuore, ScalePlacesFiguresInProportionWithinTheirBand)
{
    EXPECT_DOUBLE_EQ(scalePlace(0), 0);
    EXPECT_DOUBLE_EQ(scalePlace(25), 0.5 / 6); // 2,5 %: the middle of class I
    EXPECT_DOUBLE_EQ(scalePlace(50), 1.0 / 6);
    EXPECT_DOUBLE_EQ(scalePlace(250), 4.5 / 6); // 25 %: the middle of class V
    EXPECT_DOUBLE_EQ(scalePlace(450), 5.5 / 6); // 45 %: the middle of VI, which spans 30-60 %
    EXPECT_DOUBLE_EQ(scalePlace(600), 1);
    EXPECT_DOUBLE_EQ(scalePlace(800), 1); // above 60 %: at the right end
}

} // namespace
