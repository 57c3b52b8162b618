#include "core/PatternText.h"

#include <gtest/gtest.h>

#include <string>

using namespace dovrina::core;

namespace {

struct PatternRow {
    // Most values reach the patterns as doubles, so the rows are double values widened.
    long double value;
    const char* twoDecimals;
    const char* oneDecimal;
    const char* twoDecimalsComma;
    const char* oneDecimalComma;
};

// clang-format off
const PatternRow kRows[] = {
    { 0.0L,                    "",          "",         "",          ""        },
    { (long double)0.004,      "",          "",         "",          ""        },
    { (long double)0.04,       ".04",       "",         ",04",       ""        },
    { (long double)0.05,       ".05",       ".1",       ",05",       ",1"      },
    { (long double)0.5,        ".5",        ".5",       ",5",        ",5"      },
    { 7.0L,                    "7",         "7",        "7",         "7"       },
    { (long double)7.1,        "7.1",       "7.1",      "7,1",       "7,1"     },
    // Exactly on a half: away from zero.
    { (long double)0.125,      ".13",       ".1",       ",13",       ",1"      },
    { (long double)-0.125,     "-.13",      "-.1",      "-,13",      "-,1"     },
    // The double just below the half stays below it.
    { (long double)2.675,      "2.67",      "2.7",      "2,67",      "2,7"     },
    { (long double)23.406643,  "23.41",     "23.4",     "23,41",     "23,4"    },
    { (long double)99.996,     "100",       "100",      "100",       "100"     },
    { (long double)123.456,    "123.46",    "123.5",    "123,46",    "123,5"   },
    { (long double)12345.678,  "12345.68",  "12345.7",  "12345,68",  "12345,7" },
    { (long double)-5.5,       "-5.5",      "-5.5",     "-5,5",      "-5,5"    },
    { (long double)-0.5172,    "-.52",      "-.5",      "-,52",      "-,5"     },
    { (long double)-0.04,      "-.04",      "",         "-,04",      ""        },
    { (long double)-0.001,     "",          "",         "",          ""        },
};
// clang-format on

} // namespace

TEST(PatternText, BothPatternsWithPointAndComma)
{
    for (const PatternRow& row : kRows) {
        SCOPED_TRACE(testing::Message() << "value " << static_cast<double>(row.value));
        EXPECT_EQ(patternText(row.value, Pattern::TwoDecimals, "."), row.twoDecimals);
        EXPECT_EQ(patternText(row.value, Pattern::OneDecimal, "."), row.oneDecimal);
        EXPECT_EQ(patternText(row.value, Pattern::TwoDecimals, ","), row.twoDecimalsComma);
        EXPECT_EQ(patternText(row.value, Pattern::OneDecimal, ","), row.oneDecimalComma);
    }
}

TEST(PatternText, EighteenSignificantDigitsDecideTheHalf)
{
    // Extended values a few units in the last place off an exact half: the 18-digit
    // step puts them back on it, so they round away from zero.
    EXPECT_EQ(patternText(13.335L * (1.0L + 0x1p-62L), Pattern::TwoDecimals, "."), "13.34");
    EXPECT_EQ(patternText(13.335L * (1.0L - 0x1p-62L), Pattern::TwoDecimals, "."), "13.34");
    EXPECT_EQ(patternText(-13.335L * (1.0L - 0x1p-62L), Pattern::TwoDecimals, "."), "-13.34");
    // Below the half in all of its 18 digits: stays below it.
    EXPECT_EQ(patternText(0.0149999999999999999L, Pattern::TwoDecimals, "."), ".01");
}

TEST(PatternText, MultiByteDecimalSymbol)
{
    EXPECT_EQ(patternText((long double)7.1, Pattern::TwoDecimals, "\u066B"), "7\u066B1");
    EXPECT_EQ(patternText((long double)-0.5172, Pattern::OneDecimal, "\u066B"), "-\u066B5");
}
