/*
 * Pins how readNumber turns a text and a decimal symbol into a double. Each test hands a table of
 * rows to expectRows, which checks them one by one, so the tests share no state and can run in any
 * order. Together the rows describe a prefix reader: leading spaces, one sign, digits with at most
 * one decimal point and an optional exponent are taken, and the rest is dropped.
 */
#include "core/NumberReader.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

using namespace dovrina::core;

namespace {

struct ReadRow {
    std::string_view text;
    std::string_view symbol;
    double expected;
};

void expectRows(std::initializer_list<ReadRow> rows)
{
    for (const ReadRow& row : rows) {
        // All rows fail at the same source line, so the trace is what tells which text and symbol
        // went wrong.
        SCOPED_TRACE(testing::Message() << "text \"" << row.text << "\", symbol \"" << row.symbol << "\"");
        // The comparison is exact: "144.4" must give the very double of the literal 144.4, with no
        // error gathered digit by digit. A mismatch does not end the loop, so one run reports all
        // the bad rows.
        EXPECT_EQ(readNumber(row.text, row.symbol), row.expected);
    }
}

} // namespace

TEST(NumberReader, TextWithoutANumberReadsAsZero)
{
    expectRows({
        { "", ".", 0 },
        { "   ", ".", 0 },
        { "+", ".", 0 },
        { "-", ".", 0 },
        { ".", ".", 0 },
        { "nd", ".", 0 },
        { "--5", ".", 0 },
        { "+-5", ".", 0 },
        // Only the space is a blank: a field never holds a tab, so it is not skipped.
        { "\t5", ".", 0 },
        { "", ",", 0 },
        { ",", ",", 0 },
        { "nd", ",", 0 },
    });
}

TEST(NumberReader, WholeNumbers)
{
    expectRows({
        { "60", ".", 60 },
        { "  60", ".", 60 },
        { "+60", ".", 60 },
        { "060", ".", 60 },
        { "-5", ".", -5 },
        { "60", ",", 60 },
        { "  -5", ",", -5 },
    });
}

TEST(NumberReader, DecimalsAndExponents)
{
    expectRows({
        { "1.5", ".", 1.5 },
        { ".5", ".", 0.5 },
        { "+.5", ".", 0.5 },
        { "-.5", ".", -0.5 },
        { "5.", ".", 5 },
        { "144.4", ".", 144.4 },
        { "1e2", ".", 100 },
        { "1E+2", ".", 100 },
        { "25e-2", ".", 0.25 },
        { "-1.5e1", ".", -15 },
    });
}

TEST(NumberReader, StopsAtTheFirstCharacterThatDoesNotFitAndKeepsWhatWasRead)
{
    expectRows({
        { "60 ", ".", 60 },
        { "-5 ", ".", -5 },
        { "1.5 ", ".", 1.5 },
        { "1.5x", ".", 1.5 },
        { "1e2x", ".", 100 },
        { "  -1.5e1 x", ".", -15 },
        { "12a", ".", 12 },
        { "1-2", ".", 1 },
        { "1.2.3", ".", 1.2 },
        // A comma is no decimal point where the symbol is the point.
        { "2,5", ".", 2 },
        { "144,4", ".", 144 },
    });
}

TEST(NumberReader, ExponentWithoutDigitsIsIgnored)
{
    // An e counts only once a digit follows it, after an optional sign; otherwise the number ends
    // before the e, so "-2e-x" gives -2.
    expectRows({
        { "1e", ".", 1 },
        { "1E", ".", 1 },
        { "1e+", ".", 1 },
        { "1e-", ".", 1 },
        { "1.5ex", ".", 1.5 },
        { "-2e-x", ".", -2 },
    });
}

TEST(NumberReader, RegionalSymbolIsAcceptedBesidesThePoint)
{
    expectRows({
        { "2,5", ",", 2.5 },
        { "144,4", ",", 144.4 },
        { "150,6", ",", 150.6 },
        { "2.5", ",", 2.5 },
        { ",5", ",", 0.5 },
        { "5,", ",", 5 },
        { "-5 ", ",", -5 },
        { "1,5e1", ",", 15 },
        { "1e2x", ",", 100 },
        // Only one decimal point is taken, whichever of the two comes first.
        { "1,2,3", ",", 1.2 },
        { "1,2.3", ",", 1.2 },
        { "1.2,3", ",", 1.2 },
    });
}

TEST(NumberReader, MultiByteRegionalSymbol)
{
    // U+066B ARABIC DECIMAL SEPARATOR, two bytes in UTF-8.
    expectRows({
        { "2\u066B5", "\u066B", 2.5 },
        { "2.5", "\u066B", 2.5 },
        { "\u066B5", "\u066B", 0.5 },
        { "2\u066B", "\u066B", 2 },
    });
}
