/*
 * Checks the conversion to SI units and the Friedewald estimate, mostly through the texts they
 * lead to. toSi multiplies a value by a long double factor, and patternText must receive that
 * product unrounded for halves to go the right way. friedewaldApplies and friedewald are tested
 * apart, as the estimate itself does not enforce the limit.
 */
#include "core/Units.h"
#include "core/PatternText.h"
#include "core/PlainText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dovrina::core;

namespace {

struct ConversionRow {
    double value;
    long double factor;
    const char* expected;
};

} // namespace

TEST(Units, ConvertedValuesShowTheDecimalProduct)
{
    // The products 13.335, 6.465 and 5.645 end on a half and must round away from zero; zero gives
    // an empty text.
    const ConversionRow rows[] = {
        { 100, kKPaPerMmHg, "13.34" }, // 13.335
        { 120, kKPaPerMmHg, "16" }, // 16.002
        { 250, kCholesterolMmolPerMgDl, "6.47" }, // 6.465
        { 500, kTriglyceridesMmolPerMgDl, "5.65" }, // 5.645
        { 45, kCholesterolMmolPerMgDl, "1.16" }, // 1.1637
        { 0, kKPaPerMmHg, "" },
    };
    for (const ConversionRow& row : rows) {
        SCOPED_TRACE(
            testing::Message() << "value " << row.value << ", factor " << static_cast<double>(row.factor));
        EXPECT_EQ(patternText(toSi(row.value, row.factor), Pattern::TwoDecimals, "."), row.expected);
    }
}

// The paired checks need a long double wider than double; with equal types the cast would change
// nothing and both would give one text.
TEST(Units, RoundingTheProductToDoubleWouldShowTheLowerHundredth)
{
    // Why the product stays in extended precision: as doubles these land just below the half.
    EXPECT_EQ(patternText(toSi(250, kCholesterolMmolPerMgDl), Pattern::TwoDecimals, "."), "6.47");
    EXPECT_EQ(patternText((long double)(double)toSi(250, kCholesterolMmolPerMgDl), Pattern::TwoDecimals, "."),
        "6.46");
    EXPECT_EQ(patternText(toSi(500, kTriglyceridesMmolPerMgDl), Pattern::TwoDecimals, "."), "5.65");
    EXPECT_EQ(
        patternText((long double)(double)toSi(500, kTriglyceridesMmolPerMgDl), Pattern::TwoDecimals, "."),
        "5.64");
    // For 100 mmHg it takes a double factor as well.
    EXPECT_EQ(patternText(toSi(100, kKPaPerMmHg), Pattern::TwoDecimals, "."), "13.34");
    EXPECT_EQ(patternText((long double)(100.0 * 0.13335), Pattern::TwoDecimals, "."), "13.33");
}

TEST(Units, FriedewaldAppliesOnlyBelow400)
{
    EXPECT_TRUE(friedewaldApplies(0));
    EXPECT_TRUE(friedewaldApplies(399));
    // The largest double below 400 still passes, so the limit is compared without rounding.
    EXPECT_TRUE(friedewaldApplies(std::nextafter(400.0, 0.0)));
    EXPECT_FALSE(friedewaldApplies(400));
    EXPECT_FALSE(friedewaldApplies(450));
}

TEST(Units, FriedewaldEstimate)
{
    const double ldl = friedewald(213, 45, 87);
    // 213 - 45 - 87 / 5 = 150.6.
    EXPECT_EQ(ldl, 150.6);
    EXPECT_EQ(plainText(ldl, "."), "150.6");
    EXPECT_EQ(plainText(ldl, ","), "150,6");
    EXPECT_EQ(patternText(ldl, Pattern::OneDecimal, ","), "150,6");

    // No lower bound: the callers decide what a non-positive estimate means.
    EXPECT_EQ(friedewald(100, 60, 200), 0.0);
    EXPECT_EQ(friedewald(100, 60, 250), -10.0);
}
