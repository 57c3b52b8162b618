/*
 * Checks the advice text chosen from the ten-year risk, total cholesterol, LDL and a heart disease
 * flag. Tables of rows go through one helper, which calls adviceText() and compares the whole
 * string, line breaks included. The result has two independent parts: a base rule from risk, total
 * and LDL, and a further rule from the flag and LDL, which is put behind a line break. The rows
 * sit on and right beside each threshold, because several rules leave the exact value without
 * advice.
 */
#include "core/Advice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

using namespace dovrina::core;

namespace {

const std::string kRule1 = "Non indicazioni a trattamento farmacologico con statine. Ricontrollare a 5 anni";
const std::string kRule2 = "Non indicazioni a trattamento farmacologico con statine. Riconsiderare a 1 anno";
const std::string kRule3
    = "Se non corretto con dieta, rientra in categoria ad elevato rischio di un primo evento "
      "cardiovascolare maggiore e quindi nei criteri per trattamento con statine";
const std::string kRule4
    = "Considerare comunque il paziente ipercolesterolemico (statine indicate) se ad alto rischio di infarto";
const std::string kRule5
    = "Considerare comunque il paziente ipercolesterolemico per rischio di infarto: statine indicate";
// Expected where no rule applies: an empty string, without even a line break.
const std::string kNone;

struct AdviceRow {
    double rischio10;
    double colesterolo;
    double ldl;
    bool cardIsch;
    std::string expected;
};

// The trace names the inputs of a failing row, since all rows share one EXPECT line. A failure
// does not stop the rows after it.
void expectRows(std::initializer_list<AdviceRow> rows)
{
    for (const AdviceRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "R " << row.rischio10 << ", C " << row.colesterolo << ", L "
                                        << row.ldl << ", card_isch " << row.cardIsch);
        EXPECT_EQ(adviceText(row.rischio10, row.colesterolo, row.ldl, row.cardIsch, "\r\n"), row.expected);
    }
}

// The nearest double below 20, so that a comparison written as "at most" instead of "below" would
// show. The two values around 190 serve the same end.
const double kJustBelow20 = std::nextafter(20.0, 0.0);
const double kJustBelow190 = std::nextafter(190.0, 0.0);
const double kJustAbove190 = std::nextafter(190.0, 1000.0);

} // namespace

// Below a risk of 20 only the total decides: under 190 gives the first rule, 190 and more gives
// nothing. LDL values as far apart as 300 and -20 change nothing.
TEST(Advice, LowRisk)
{
    expectRows({
        { 10, 180, 300, false, kRule1 },
        { kJustBelow20, kJustBelow190, 0, false, kRule1 },
        { 0, 100, -20, false, kRule1 },
        { 10, 190, 100, false, kNone },
        { 10, 250, 100, false, kNone },
        { kJustBelow20, 300, 200, false, kNone },
    });
}

// From a risk of 20 on, with the total under 190, LDL decides: below 115 the second rule, above it
// the third, and exactly 115 neither.
TEST(Advice, HighRiskWithTotalBelow190)
{
    expectRows({
        { 20, 180, 110, false, kRule2 },
        { 25, 180, 114, false, kRule2 },
        { 25, kJustBelow190, 0, false, kRule2 },
        { 25, 189, 0, false, kRule2 },
        { 25, 180, 115, false, kNone },
        { 25, 180, 116, false, kRule3 },
        { 100, 100, 115.1, false, kRule3 },
    });
}

// Above 190 the third rule holds whatever the LDL, as with 250 and LDL 50. At exactly 190 it still
// needs an LDL above 115, so 110 and 115 give nothing.
TEST(Advice, HighRiskWithTotalAtOrAbove190)
{
    expectRows({
        { 25, 190, 110, false, kNone },
        { 25, 190, 115, false, kNone },
        { 25, 190, 116, false, kRule3 },
        { 25, kJustAbove190, 0, false, kRule3 },
        { 25, 191, 0, false, kRule3 },
        { 20, 250, 50, false, kRule3 },
    });
}

// LDL strictly between 100 and 130 gives the fourth rule and above 130 the fifth; 100 and 130
// themselves give none. The line break comes first even when there is no base advice before it.
TEST(Advice, IschaemicHeartDiseaseByLdl)
{
    // Risk 10 with total 250 gives no base advice, so only the further rule shows.
    expectRows({
        { 10, 250, 100, true, kNone },
        { 10, 250, 100.2, true, "\r\n" + kRule4 },
        { 10, 250, 120, true, "\r\n" + kRule4 },
        { 10, 250, 129.8, true, "\r\n" + kRule4 },
        { 10, 250, 130, true, kNone },
        { 10, 250, 130.2, true, "\r\n" + kRule5 },
        { 10, 250, 0, true, kNone },
        { 10, 250, -15, true, kNone },
        { 10, 200, 120, true, "\r\n" + kRule4 },
        // Without the condition the LDL alone adds nothing.
        { 10, 250, 120, false, kNone },
        { 10, 250, 200, false, kNone },
    });
}

// The last row has an LDL of 90, too low for a further rule, so the base text must end without a
// trailing line break.
TEST(Advice, BaseAndFurtherAdviceTogether)
{
    expectRows({
        { 10, 180, 120, true, kRule1 + "\r\n" + kRule4 },
        { 10, 180, 150, true, kRule1 + "\r\n" + kRule5 },
        { 25, 180, 110, true, kRule2 + "\r\n" + kRule4 },
        { 25, 250, 140, true, kRule3 + "\r\n" + kRule5 },
        { 25, 180, 90, true, kRule2 },
    });
}

TEST(Advice, UsesTheGivenLineBreak)
{
    EXPECT_EQ(adviceText(10, 180, 120, true, "|"), kRule1 + "|" + kRule4);
    EXPECT_EQ(adviceText(10, 250, 140, true, "\n"), "\n" + kRule5);
}

// All four combinations: either flag alone is enough to silence the warning.
TEST(Advice, LdlWarningOnlyWithoutEstimateAndWithoutTypedValue)
{
    EXPECT_TRUE(ldlWarningApplies(false, false));
    EXPECT_FALSE(ldlWarningApplies(true, false));
    EXPECT_FALSE(ldlWarningApplies(false, true));
    EXPECT_FALSE(ldlWarningApplies(true, true));
}
