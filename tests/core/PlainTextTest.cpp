/*
 * Checks that plainText writes a double with up to fifteen significant digits, without trailing
 * zeros and with the given symbol as decimal point. Estimates from friedewald then serve as real
 * computed input, showing which rounding errors fifteen digits hide and which they let through.
 */
#include "core/PlainText.h"
#include "core/Units.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace dovrina::core;

namespace {

struct PlainRow {
    double value;
    std::string_view symbol;
    const char* expected;
};

} // namespace

TEST(PlainText, FifteenSignificantDigitsWithoutTrailingZeros)
{
    const PlainRow rows[] = {
        { 145, ".", "145" },
        { 100, ".", "100" },
        { 130, ",", "130" },
        { 0.5, ".", "0.5" },
        { 0.5, ",", "0,5" },
        { 127.8, ".", "127.8" },
        { 123.45678901234568, ".", "123.456789012346" },
        { 999.9999999999999, ".", "1000" },
    };
    for (const PlainRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "value " << row.value << ", symbol \"" << row.symbol << "\"");
        EXPECT_EQ(plainText(row.value, row.symbol), row.expected);
    }
}

TEST(PlainText, FriedewaldEstimatesHideTheirRoundingError)
{
    const double ldl = friedewald(180, 50, 11);
    // The estimate is not the double nearest 127.8; the text must not show it.
    EXPECT_NE(ldl, 127.8);
    EXPECT_EQ(ldl, 127.80000000000001);
    EXPECT_EQ(plainText(ldl, "."), "127.8");

    EXPECT_EQ(plainText(friedewald(250, 40, 399), "."), "130.2");
    EXPECT_EQ(plainText(friedewald(250, 40, 399), ","), "130,2");
    EXPECT_EQ(plainText(friedewald(300, 30, 1), "."), "269.8");
}

TEST(PlainText, CancellationKeepsItsErrorInTheFifteenDigits)
{
    // By hand 100 - 40 - 296 / 5 is 0.8. The subtraction leaves an error of about 3e-15, and in a
    // value below 1 the fifteenth significant digit is worth 1e-15, so the error shows.
    const double ldl = friedewald(100, 40, 296);
    EXPECT_EQ(ldl, 0.7999999999999972);
    EXPECT_EQ(plainText(ldl, "."), "0.799999999999997");
    EXPECT_EQ(plainText(ldl, ","), "0,799999999999997");
}
