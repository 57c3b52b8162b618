/*
 * Checks the table that shows how a patient's risk would change if single goals were met.
 * computeGoals() takes one patient and returns rows in window order, each with its kind, label,
 * changed inputs and two risks, plus a cardiovascular age. Some tests compare the rows as
 * displayed text; others look up a row by kind and read the inputs behind it. Incomplete data give
 * no rows at all, so tests that read rows depend on a complete patient.
 */
#include "core/Goals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dovrina::core;

namespace {

// One row as the window shows it: label, then the 5- and 10-year risks.
std::string shown(const GoalRow& row, std::string_view decimalSymbol = ",")
{
    // Goes through goalRiskText(), so expected rows also pin the two decimals and the decimal
    // symbol.
    return std::string(row.label) + " " + goalRiskText(row.risk.p5, decimalSymbol) + " "
        + goalRiskText(row.risk.p10, decimalSymbol);
}

std::vector<std::string> shownRows(const Goals& goals)
{
    std::vector<std::string> rows;
    for (const GoalRow& row : goals.rows)
        rows.push_back(shown(row));
    return rows;
}

// The row of `kind`; a test that asks for one the goals lack fails there, not on a wrong row.
const GoalRow& row(const Goals& goals, GoalKind kind)
{
    for (const GoalRow& candidate : goals.rows)
        if (candidate.kind == kind)
            return candidate;
    // Records a failure without ending the test, so a reference must still be returned. The static
    // empty row outlives the call and keeps that reference valid.
    ADD_FAILURE() << "no row of kind " << static_cast<int>(kind);
    static const GoalRow none;
    return none;
}

// The rows' kinds, in the window's order.
std::vector<GoalKind> kinds(const Goals& goals)
{
    std::vector<GoalKind> found;
    for (const GoalRow& row : goals.rows)
        found.push_back(row.kind);
    return found;
}

// The rows are listed in the order shown, so a missing, extra or misplaced row fails the
// comparison. The age is text because it may also be given as beyond either end of the ages
// covered.
struct GoalsCase {
    const char* who;
    GoalPatient patient;
    std::vector<std::string> rows;
    const char* age;
};

// A row appears only when its goal would change something. The first man keeps his HDL of 45, so
// with all goals met he has the same values as the reference person, and both rows read 2,46 6,48.
// The second has HDL 50, which is kept, so his joint row (3,80) lies below the reference (4,31).
// The woman of 40 meets each target already and gets just the first and last rows.
const GoalsCase kCases[] = {
    { "man 50, smoker, every goal",
        { .inputs
            = { .eta = 50, .sistolica = 140, .colesterolo = 220, .hdl = 45, .maschio = true, .fumo = true },
            .trigliceridi = 150 },
        {
            "Rischio attuale 11,08 23,41",
            "Senza fumo 5,57 13,16",
            "Pressione sistolica 120 mmHg 7,69 17,29",
            "Colesterolo totale fino a 160, HDL almeno 45 mg/dl 8,32 18,46",
            "Tutti gli obiettivi insieme 2,46 6,48",
            "Persona di riferimento 2,46 6,48",
        },
        "oltre 74 anni" },
    { "man 45, smoker",
        { .inputs
            = { .eta = 45, .sistolica = 130, .colesterolo = 200, .hdl = 50, .maschio = true, .fumo = true },
            .trigliceridi = 150 },
        {
            "Rischio attuale 5,40 12,81",
            "Senza fumo 2,36 6,25",
            "Pressione sistolica 120 mmHg 4,32 10,57",
            "Colesterolo totale fino a 160, HDL almeno 45 mg/dl 4,25 10,42",
            "Tutti gli obiettivi insieme 1,35 3,80",
            "Persona di riferimento 1,55 4,31",
        },
        "61 anni" },
    { "woman 40, nothing to change: only the patient and the reference",
        { .inputs = { .eta = 40, .sistolica = 110, .colesterolo = 160, .hdl = 70 }, .trigliceridi = 150 },
        {
            "Rischio attuale 0,20 0,69",
            "Persona di riferimento 0,60 1,85",
        },
        "31 anni" },
    { "woman 60, diabetic: no smoking row, diabetes kept in every row",
        { .inputs = { .eta = 60, .sistolica = 150, .colesterolo = 240, .hdl = 50, .diabete = true },
            .trigliceridi = 150 },
        {
            "Rischio attuale 15,44 30,58",
            "Pressione sistolica 120 mmHg 9,51 20,63",
            "Colesterolo totale fino a 160, HDL almeno 45 mg/dl 11,10 23,43",
            "Tutti gli obiettivi insieme 6,46 14,92",
            "Persona di riferimento 2,75 7,15",
        },
        "oltre 74 anni" },
    { "man 72: the lipid row alone keeps HDL 50, no 'all together'",
        { .inputs = { .eta = 72, .sistolica = 120, .colesterolo = 180, .hdl = 50, .maschio = true },
            .trigliceridi = 150 },
        {
            "Rischio attuale 9,43 20,49",
            "Colesterolo totale fino a 160, HDL almeno 45 mg/dl 8,46 18,72",
            "Persona di riferimento 9,32 20,30",
        },
        "72 anni" },
    { "woman 32, below the youngest age",
        { .inputs = { .eta = 32, .sistolica = 100, .colesterolo = 120, .hdl = 90 }, .trigliceridi = 80 },
        {
            "Rischio attuale 0,01 0,05",
            "Persona di riferimento 0,22 0,75",
        },
        "meno di 30 anni" },
};

// Without complete goals the comparisons below would only repeat the same failure, so an ASSERT
// ends the test there.
TEST(Goals, RowsAndCardiovascularAgeOfEachPatient)
{
    for (const GoalsCase& c : kCases) {
        SCOPED_TRACE(c.who);
        const Goals goals = computeGoals(c.patient);
        ASSERT_TRUE(goals.complete);
        EXPECT_EQ(shownRows(goals), c.rows);
        EXPECT_EQ(cardiovascularAgeText(goals.cardiovascularAge), c.age);
    }
}

// Same patient as the first case above: only the symbol differs, the digits do not.
TEST(Goals, RowsTakeTheReportsDigitsInEitherDecimalSymbol)
{
    const Goals goals = computeGoals(kCases[0].patient);
    EXPECT_EQ(shown(row(goals, GoalKind::Current), "."), "Rischio attuale 11.08 23.41");
    EXPECT_EQ(shown(row(goals, GoalKind::Reference), "."), "Persona di riferimento 2.46 6.48");
}

// Reads the inputs behind the rows, which the displayed text cannot show. This patient is off
// target for smoking, pressure and HDL, so each single goal has a row.
TEST(Goals, ChangedInputsOfEachRow)
{
    // Man 45, smoker with diabetes and LVH: both stay in "all together", the reference has neither.
    const Goals goals = computeGoals({ .inputs = { .eta = 45,
                                           .sistolica = 130,
                                           .colesterolo = 150,
                                           .hdl = 40,
                                           .maschio = true,
                                           .fumo = true,
                                           .diabete = true,
                                           .ivs = true },
        .trigliceridi = 150 });
    // Current, no smoking, pressure, lipids, all together and reference make six.
    ASSERT_EQ(goals.rows.size(), 6u);
    const RiskInputs& lipids = row(goals, GoalKind::LipidTargets).inputs;
    EXPECT_EQ(lipids.colesterolo, 150); // already below 160: kept
    // Raised from 40 to the target. The lipid goal moves each of its two values only if that one
    // misses its target.
    EXPECT_EQ(lipids.hdl, 45);
    // A single goal leaves the other risk factors alone, so the lipid row still describes a
    // smoker.
    EXPECT_TRUE(lipids.fumo);
    const RiskInputs& all = row(goals, GoalKind::AllGoals).inputs;
    EXPECT_FALSE(all.fumo);
    EXPECT_EQ(all.sistolica, 120);
    EXPECT_EQ(all.colesterolo, 150);
    EXPECT_EQ(all.hdl, 45);
    // Diabetes and LVH are not among the goals, so meeting all of them does not remove either.
    EXPECT_TRUE(all.diabete);
    EXPECT_TRUE(all.ivs);
    const RiskInputs& reference = row(goals, GoalKind::Reference).inputs;
    // The reference person shares age and sex with the patient; the other values are fixed.
    // Cholesterol is therefore 160 here, not the patient's own 150.
    EXPECT_EQ(reference.eta, 45);
    EXPECT_TRUE(reference.maschio);
    EXPECT_FALSE(reference.fumo || reference.diabete || reference.ivs);
    EXPECT_EQ(reference.sistolica, 120);
    EXPECT_EQ(reference.colesterolo, 160);
    EXPECT_EQ(reference.hdl, 45);
}

TEST(Goals, TargetsMetExactlyShowNoRow)
{
    // 120 mmHg, 160 and HDL 45 are the targets themselves: nothing left to change.
    const Goals goals = computeGoals(
        { .inputs = { .eta = 50, .sistolica = 120, .colesterolo = 160, .hdl = 45, .maschio = true },
            .trigliceridi = 100 });
    // The kinds are compared as a whole list, so this also proves that no other row slipped in.
    EXPECT_EQ(kinds(goals), (std::vector { GoalKind::Current, GoalKind::Reference }));
    // The reference person is the patient: the same age.
    EXPECT_EQ(cardiovascularAgeText(goals.cardiovascularAge), "50 anni");
}

TEST(Goals, OneGoalAloneHasNoAllTogetherRow)
{
    // Only the pressure is off target: its row would be repeated as "all together".
    const Goals goals = computeGoals(
        { .inputs = { .eta = 50, .sistolica = 140, .colesterolo = 160, .hdl = 45, .maschio = true },
            .trigliceridi = 100 });
    EXPECT_EQ(kinds(goals), (std::vector { GoalKind::Current, GoalKind::Systolic120, GoalKind::Reference }));
    // Each single goal must count toward the joint row at present. A new goal that does not count
    // would fail here and show that the rule tested above needs another look.
    for (const SingleGoal& goal : singleGoals())
        EXPECT_TRUE(goal.countsTowardAll) << goal.label;
}

// Each gap spoils one value of an otherwise complete patient; the first row is a patient with
// nothing filled in. Missing and out-of-range data are treated alike: not complete, and no rows.
TEST(Goals, IncompleteDataGiveNoRows)
{
    const GoalPatient complete
        = { .inputs = { .eta = 50, .sistolica = 140, .colesterolo = 220, .hdl = 45, .maschio = true },
              .trigliceridi = 150 };
    struct Gap {
        const char* what;
        GoalPatient patient;
    };
    // Changes a copy, so the complete patient stays intact for the next gap.
    auto with = [&](auto change) {
        GoalPatient p = complete;
        change(p);
        return p;
    };
    const Gap gaps[] = {
        { "nothing typed", {} },
        { "age 31", with([](GoalPatient& p) { p.inputs.eta = 31; }) },
        { "age 73", with([](GoalPatient& p) { p.inputs.eta = 73; }) },
        { "no systolic", with([](GoalPatient& p) { p.inputs.sistolica = 0; }) },
        { "no cholesterol", with([](GoalPatient& p) { p.inputs.colesterolo = 0; }) },
        { "no HDL", with([](GoalPatient& p) { p.inputs.hdl = 0; }) },
        { "no triglycerides", with([](GoalPatient& p) { p.trigliceridi = 0; }) },
        { "negative HDL", with([](GoalPatient& p) { p.inputs.hdl = -45; }) },
    };
    for (const Gap& gap : gaps) {
        SCOPED_TRACE(gap.what);
        const Goals goals = computeGoals(gap.patient);
        EXPECT_FALSE(goals.complete);
        EXPECT_TRUE(goals.rows.empty());
    }
    // The age limits belong to the range: 32 and 72 work, while 31 and 73 above do not.
    EXPECT_TRUE(computeGoals(with([](GoalPatient& p) { p.inputs.eta = 32; })).complete);
    EXPECT_TRUE(computeGoals(with([](GoalPatient& p) { p.inputs.eta = 72; })).complete);
}

// Small values keep their zero before the symbol, and rounding may carry into the whole part, as
// 99.999 gives 100,00.
TEST(Goals, RiskTextAlwaysHasTwoDecimalsAndALeadingZero)
{
    const struct {
        double percent;
        const char* comma;
        const char* point;
    } cases[] = {
        { 5.4, "5,40", "5.40" },
        { 0.69, "0,69", "0.69" },
        { 0.9, "0,90", "0.90" },
        { 12, "12,00", "12.00" },
        { 0, "0,00", "0.00" },
        { 0.004, "0,00", "0.00" },
        { 0.125, "0,13", "0.13" }, // a binary tie: half up, not to even
        { 99.999, "100,00", "100.00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(goalRiskText(c.percent, ","), c.comma);
        EXPECT_EQ(goalRiskText(c.percent, "."), c.point);
    }
    // A decimal symbol of more than one byte.
    EXPECT_EQ(goalRiskText(0.69, "\u066B"), "0\u066B69");
}

// The age is rounded first and only then compared with the limits 30 and 74. So 29.5 rounds to 30
// and is shown, while 28.5 goes to 28 and 75.5 to 76, both outside. Comparing the raw value would
// put 29.5 below the range and 74.5 above it.
TEST(Goals, CardiovascularAgeRoundsHalfToEvenWithinTheDerivedAges)
{
    const struct {
        long double years;
        const char* text;
    } cases[] = {
        { 61.4L, "61 anni" },
        { 60.5L, "60 anni" },
        { 61.5L, "62 anni" },
        { 29.5L, "30 anni" }, // to even: 30, inside the ages
        { 29.49L, "meno di 30 anni" },
        { 28.5L, "meno di 30 anni" },
        { 74.5L, "74 anni" }, // to even: 74, inside the ages
        { 74.51L, "oltre 74 anni" },
        { 75.5L, "oltre 74 anni" },
    };
    // The trace casts to double, which is enough to name the failing case; the function itself
    // gets the long double.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.years));
        EXPECT_EQ(cardiovascularAgeText(c.years), c.text);
    }
}

} // namespace
