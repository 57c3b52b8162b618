/*
 * Turns the 10-year risk, total and LDL cholesterol and the ischaemic heart disease flag into
 * advice text. A base rule is picked by risk and cholesterol values, and an ischaemic rule, which
 * looks at the flag and LDL only, may add a sentence to it. adviceText and statinsAdvised test the
 * same predicates, so the text and the yes-or-no answer stay in step when a threshold changes.
 */
#include "core/Advice.h"

namespace dovrina::core {

namespace {

constexpr double kHighRisk = 20; // percent at 10 years
constexpr double kCholesterolLimit = 190; // mg/dl
constexpr double kLdlLimit = 115; // mg/dl
constexpr double kLdlIschaemicLow = 100;
constexpr double kLdlIschaemicHigh = 130;

constexpr std::string_view kRule1
    = "Non indicazioni a trattamento farmacologico con statine. Ricontrollare a 5 anni";
constexpr std::string_view kRule2
    = "Non indicazioni a trattamento farmacologico con statine. Riconsiderare a 1 anno";
constexpr std::string_view kRule3a
    = "Se non corretto con dieta, rientra in categoria ad elevato rischio di un primo evento";
constexpr std::string_view kRule3b
    = " cardiovascolare maggiore e quindi nei criteri per trattamento con statine";
constexpr std::string_view kRule4
    = "Considerare comunque il paziente ipercolesterolemico (statine indicate) se ad alto rischio di infarto";
constexpr std::string_view kRule5
    = "Considerare comunque il paziente ipercolesterolemico per rischio di infarto: statine indicate";

// The rules' conditions, once for the advice and for whether it advises statins.
bool lowRiskRule(double rischio10, double colesterolo)
{
    // LDL plays no part here. With the risk under 20 and cholesterol at 190 or more, no base rule
    // holds and the base text stays empty.
    return rischio10 < kHighRisk && colesterolo < kCholesterolLimit;
}
bool reconsiderRule(double rischio10, double colesterolo, double ldl)
{
    return rischio10 >= kHighRisk && colesterolo < kCholesterolLimit && ldl < kLdlLimit;
}
bool statinCriteriaRule(double rischio10, double colesterolo, double ldl)
{
    // One raised value is enough: risk 25, cholesterol 180 and LDL 120 meet this rule through LDL
    // alone.
    return rischio10 >= kHighRisk && (colesterolo > kCholesterolLimit || ldl > kLdlLimit);
}
bool ischaemicMiddleRule(double ldl, bool card_isch)
{
    return card_isch && ldl > kLdlIschaemicLow && ldl < kLdlIschaemicHigh;
}
bool ischaemicHighRule(double ldl, bool card_isch)
{
    return card_isch && ldl > kLdlIschaemicHigh;
}

} // namespace

bool statinsAdvised(double rischio10, double colesterolo, double ldl, bool card_isch)
{
    // The low-risk text can go with a yes here: risk 10, cholesterol 180, LDL 120 and the flag set
    // give kRule1 followed by kRule4.
    return statinCriteriaRule(rischio10, colesterolo, ldl) || ischaemicMiddleRule(ldl, card_isch)
        || ischaemicHighRule(ldl, card_isch);
}

std::string adviceText(
    double rischio10, double colesterolo, double ldl, bool card_isch, std::string_view acapo)
{
    std::string advice;
    // The thresholds leave gaps on purpose (cholesterol exactly 190, LDL exactly
    // 115 or 130): there the rules give no advice.
    if (lowRiskRule(rischio10, colesterolo))
        advice = kRule1;
    if (reconsiderRule(rischio10, colesterolo, ldl))
        advice = kRule2;
    // The base conditions exclude one another, so these assignments never overwrite each other.
    if (statinCriteriaRule(rischio10, colesterolo, ldl))
        advice = std::string(kRule3a) + std::string(kRule3b);

    if (ischaemicMiddleRule(ldl, card_isch))
        advice += std::string(acapo) + std::string(kRule4);
    if (ischaemicHighRule(ldl, card_isch))
        advice += std::string(acapo) + std::string(kRule5);
    return advice;
}

bool ldlWarningApplies(bool ldl_stimabile, bool ldl_immesso)
{
    return !ldl_stimabile && !ldl_immesso;
}

} // namespace dovrina::core
