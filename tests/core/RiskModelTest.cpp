/*
 * Checks the risk model step by step against worked examples, then against published figures, and
 * bounds its results. An estimate goes from the inputs to mu, from mu to sigma through sigmaFor,
 * and from both to the five- and ten-year percentages through riskPercent; markerLeft turns the
 * ten-year percentage into a whole-number position. The ceilings that the scan over mu
 * establishes, 96.055 and 98.165, are used again for extreme inputs, so a change to the model must
 * keep both tests in step.
 */
#include "core/RiskModel.h"
#include "core/PatternText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace dovrina::core;

namespace {

// The pattern writes no leading zero and gives an empty text for what rounds to zero, which is why
// the examples expect ".27" and, for the lowest risk, "".
std::string percentText(double percent)
{
    return patternText(percent, Pattern::TwoDecimals, ".");
}

struct WorkedExample {
    RiskInputs in;
    double mu;
    double sigma;
    const char* fiveYears;
    const char* tenYears;
    // Expected markerLeft of the ten-year risk, at 3.76 per percent: 23.41 * 3.76 is about 88.02,
    // so 88.
    int marker;
};

const WorkedExample kExamples[] = {
    { { .eta = 50,
          .sistolica = 140,
          .colesterolo = 220,
          .hdl = 45,
          .maschio = true,
          .fumo = true,
          .diabete = false,
          .ivs = false },
        3.420069, 0.845438, "11.08", "23.41", 88 },
    { { .eta = 60,
          .sistolica = 150,
          .colesterolo = 240,
          .hdl = 50,
          .maschio = false,
          .fumo = false,
          .diabete = true,
          .ivs = false },
        3.200698, 0.891181, "15.44", "30.58", 115 },
    { { .eta = 32,
          .sistolica = 120,
          .colesterolo = 180,
          .hdl = 50,
          .maschio = true,
          .fumo = false,
          .diabete = false,
          .ivs = false },
        5.014312, 0.576467, ".27", ".9", 3 },
    { { .eta = 72,
          .sistolica = 120,
          .colesterolo = 180,
          .hdl = 50,
          .maschio = true,
          .fumo = false,
          .diabete = false,
          .ivs = false },
        3.518713, 0.825641, "9.43", "20.49", 77 },
    { { .eta = 40,
          .sistolica = 110,
          .colesterolo = 160,
          .hdl = 70,
          .maschio = false,
          .fumo = false,
          .diabete = false,
          .ivs = false },
        5.108187, 0.563614, ".2", ".69", 3 },
    { { .eta = 65,
          .sistolica = 160,
          .colesterolo = 260,
          .hdl = 38,
          .maschio = true,
          .fumo = true,
          .diabete = true,
          .ivs = true },
        1.927845, 1.209893, "53.63", "74.41", 280 },
    { { .eta = 32,
          .sistolica = 90,
          .colesterolo = 100,
          .hdl = 100,
          .maschio = false,
          .fumo = false,
          .diabete = false,
          .ivs = false },
        6.165042, 0.437253, "", ".01", 0 },
};

} // namespace

TEST(RiskModel, WorkedExamples)
{
    for (const WorkedExample& ex : kExamples) {
        SCOPED_TRACE(testing::Message() << "age " << ex.in.eta << ", systolic " << ex.in.sistolica
                                        << ", total " << ex.in.colesterolo << ", HDL " << ex.in.hdl);
        const RiskEstimate r = estimateRisk(ex.in);
        // The expected mu and sigma are given to six decimals, so the tolerance is half a unit of
        // the sixth.
        EXPECT_NEAR(r.mu, ex.mu, 5e-7);
        EXPECT_NEAR(r.sigma, ex.sigma, 5e-7);
        EXPECT_EQ(percentText(r.p5), ex.fiveYears);
        EXPECT_EQ(percentText(r.p10), ex.tenYears);
        EXPECT_EQ(markerLeft(r.p10), ex.marker);
        // The bound scan below relies on the same steps the estimate takes.
        EXPECT_EQ(sigmaFor(r.mu), r.sigma);
        // Exact equality, unlike the tolerance above: if estimateRisk took even slightly different
        // steps, a maximum found by calling these functions directly would not bound its p5 and
        // p10.
        EXPECT_EQ(riskPercent(r.mu, r.sigma, 5), r.p5);
        EXPECT_EQ(riskPercent(r.mu, r.sigma, 10), r.p10);
    }
}

TEST(RiskModel, AgreesWithPublishedFiveYearFigures)
{
    // Whole-percent 5-year risks from a public calculator on the same 1991 equation.
    struct Row {
        RiskInputs in;
        double percent;
    };
    const Row rows[] = {
        { { .eta = 55,
              .sistolica = 135,
              .colesterolo = 230,
              .hdl = 48,
              .maschio = false,
              .fumo = true,
              .diabete = true,
              .ivs = false },
            18 },
        { { .eta = 55,
              .sistolica = 135,
              .colesterolo = 230,
              .hdl = 48,
              .maschio = true,
              .fumo = true,
              .diabete = true,
              .ivs = false },
            20 },
        { { .eta = 55,
              .sistolica = 130,
              .colesterolo = 240,
              .hdl = 45,
              .maschio = true,
              .fumo = true,
              .diabete = false,
              .ivs = false },
            13 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "maschio " << row.in.maschio << ", diabete " << row.in.diabete);
        // The published figures are whole percents, so the estimate is rounded before the exact
        // comparison; a deviation that stays within the same whole percent passes.
        EXPECT_EQ(std::nearbyint(estimateRisk(row.in).p5), row.percent);
    }
}

TEST(RiskModel, InputTest)
{
    struct Row {
        // Same order as the parameters of passesInputTest. All five are doubles, so the compiler
        // would not notice two swapped columns.
        double eta, sistolica, colesterolo, hdl, trigliceridi;
        bool passes;
    };
    // A field reads "1e999" as inf and "-1e999" as -inf; no field gives NaN, but it must fail as well.
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The age limits 32 and 72 are inclusive and the age is not rounded first: 31.5 and 72.5 both
    // fail. The other four values only have to be finite and above zero. Each failing row spoils a
    // single value, so it shows that this value is tested on its own.
    const Row rows[] = {
        { 32, 120, 180, 50, 100, true },
        { 72, 120, 180, 50, 100, true },
        { 50, 999, 999, 1, 1, true },
        { 31, 120, 180, 50, 100, false },
        { 73, 120, 180, 50, 100, false },
        { 31.5, 120, 180, 50, 100, false },
        { 72.5, 120, 180, 50, 100, false },
        { 0, 120, 180, 50, 100, false },
        { 50, 0, 180, 50, 100, false },
        { 50, -120, 180, 50, 100, false },
        { 50, 120, 0, 50, 100, false },
        { 50, 120, -180, 50, 100, false },
        { 50, 120, 180, 0, 100, false },
        { 50, 120, 180, -50, 100, false },
        { 50, 120, 180, 50, 0, false },
        { 50, 120, 180, 50, -100, false },
        // The extremes of the finite doubles still pass: only non-finite values fail.
        { 50, 1.7976931348623157e308, 1.7976931348623157e308, 4.9406564584124654e-324, 1.7976931348623157e308,
            true },
        { 50, 4.9406564584124654e-324, 4.9406564584124654e-324, 1.7976931348623157e308,
            4.9406564584124654e-324, true },
        { inf, 120, 180, 50, 100, false },
        { -inf, 120, 180, 50, 100, false },
        { nan, 120, 180, 50, 100, false },
        { 50, inf, 180, 50, 100, false },
        { 50, -inf, 180, 50, 100, false },
        { 50, nan, 180, 50, 100, false },
        { 50, 120, inf, 50, 100, false },
        { 50, 120, -inf, 50, 100, false },
        { 50, 120, nan, 50, 100, false },
        { 50, 120, 180, inf, 100, false },
        { 50, 120, 180, -inf, 100, false },
        { 50, 120, 180, nan, 100, false },
        { 50, 120, 180, 50, inf, false },
        { 50, 120, 180, 50, -inf, false },
        { 50, 120, 180, 50, nan, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.eta << ", " << row.sistolica << ", " << row.colesterolo << ", "
                                        << row.hdl << ", " << row.trigliceridi);
        EXPECT_EQ(
            passesInputTest(row.eta, row.sistolica, row.colesterolo, row.hdl, row.trigliceridi), row.passes);
    }
}

TEST(RiskModel, MarkerPosition)
{
    // The scale is linear from 0 to 376, so half of it is 188.
    EXPECT_EQ(markerLeft(0), 0);
    EXPECT_EQ(markerLeft(50), 188);
    EXPECT_EQ(markerLeft(100), 376);
    // Within 0.00005 of a half the four-decimal product decides, not the exact one:
    // 88.5000224 becomes 88.5000, then 88; 87.49997896 becomes 87.5000, then 88.
    EXPECT_EQ(markerLeft(23.53724), 88);
    // Ties go to the even neighbour: 88.5 goes down and 87.5 goes up, so both inputs end at 88.
    EXPECT_EQ(markerLeft(23.271271), 88);
}

TEST(RiskModel, RiskNeverExceedsItsCeiling)
{
    // The whole model funnels through mu, so scanning mu covers every input.
    double max5 = 0;
    double max10 = 0;
    double muAtMax5 = 0;
    double muAtMax10 = 0;
    // A failure added inside visit only leaves the lambda. This flag ends the scan loops as well,
    // which would otherwise report up to tens of thousands of failures.
    bool allFinite = true;
    auto visit = [&](double mu) {
        const double sigma = sigmaFor(mu);
        const double p5 = riskPercent(mu, sigma, 5);
        const double p10 = riskPercent(mu, sigma, 10);
        if (!std::isfinite(p5) || !std::isfinite(p10)) {
            ADD_FAILURE() << "not finite at mu " << mu;
            allFinite = false;
            return;
        }
        // The strict comparison keeps the first mu that reaches the maximum. The two maxima lie at
        // different mu, so each is tracked separately.
        if (p5 > max5) {
            max5 = p5;
            muAtMax5 = mu;
        }
        if (p10 > max10) {
            max10 = p10;
            muAtMax10 = mu;
        }
    };
    // Covers mu from -20 to 20 in steps of 0.001. Multiplying an integer counter avoids the drift
    // that repeated adding of 0.001 would build up.
    for (int i = -20000; i <= 20000 && allFinite; ++i)
        visit(i * 1e-3);
    // Finer around both maxima, wherever the coarse scan found them.
    const double coarse5 = muAtMax5;
    // The centres are copied because visit may move muAtMax5 and muAtMax10 during the fine scan,
    // which would shift the window while it is being walked.
    const double coarse10 = muAtMax10;
    // 10000 steps of 1e-7 reach 0.001 to either side, one full coarse step, so the gaps next to
    // each coarse maximum are covered.
    for (int i = -10000; i <= 10000 && allFinite; ++i) {
        visit(coarse5 + i * 1e-7);
        visit(coarse10 + i * 1e-7);
    }

    // Both peaks lie well inside the scanned range, not at its ends, where a larger value could
    // follow just outside.
    EXPECT_NEAR(muAtMax10, -1.86, 0.01);
    EXPECT_NEAR(muAtMax5, -2.55, 0.01);
    // 98.165 and 96.055 are the halves at which the two-decimal text would turn to 98.17 and
    // 96.06.
    EXPECT_LT(max10, 98.165);
    EXPECT_LT(max5, 96.055);
    EXPECT_EQ(percentText(max10), "98.16");
    EXPECT_EQ(percentText(max5), "96.05");
    // 98.16 * 3.76 is about 369.08, so the marker stays short of the scale's 376.
    EXPECT_EQ(markerLeft(max10), 369);
}

TEST(RiskModel, ExtremeInputsStayFiniteAndBelowTheCeiling)
{
    // The rows alternate between opposite ends of the inputs. In the last two, dividing total by
    // HDL directly would give 1e600, past the largest double of about 1.8e308, or 1e-600, which
    // underflows to zero.
    const RiskInputs rows[] = {
        { .eta = 72,
            .sistolica = 999,
            .colesterolo = 999,
            .hdl = 1,
            .maschio = true,
            .fumo = true,
            .diabete = true,
            .ivs = true },
        { .eta = 32,
            .sistolica = 1,
            .colesterolo = 1,
            .hdl = 999,
            .maschio = false,
            .fumo = false,
            .diabete = false,
            .ivs = false },
        // Far outside any field's range; the quotient of the lipids must not overflow.
        { .eta = 72,
            .sistolica = 1e300,
            .colesterolo = 1e300,
            .hdl = 1e-300,
            .maschio = true,
            .fumo = true,
            .diabete = true,
            .ivs = true },
        { .eta = 32,
            .sistolica = 1e-300,
            .colesterolo = 1e-300,
            .hdl = 1e300,
            .maschio = false,
            .fumo = false,
            .diabete = false,
            .ivs = false },
    };
    for (const RiskInputs& in : rows) {
        SCOPED_TRACE(testing::Message()
            << "systolic " << in.sistolica << ", total " << in.colesterolo << ", HDL " << in.hdl);
        const RiskEstimate r = estimateRisk(in);
        // ASSERT ends the test here, so markerLeft is never handed an infinity or NaN.
        ASSERT_TRUE(std::isfinite(r.p5));
        ASSERT_TRUE(std::isfinite(r.p10));
        // Zero is allowed, since a tiny risk may vanish in double precision.
        EXPECT_GE(r.p5, 0);
        EXPECT_GE(r.p10, 0);
        EXPECT_LT(r.p5, 96.055);
        EXPECT_LT(r.p10, 98.165);
        EXPECT_LE(markerLeft(r.p10), 369);
    }
}
