/*
 * Scores one patient's values and writes a finished score as column texts. score() stops at the
 * first refused value; otherwise it settles the LDL, then the risks, the statin advice that needs
 * both, the cardiovascular age and the CUORE figure. columnText() works from the Score alone, so
 * the same score can be written with either decimal symbol without being worked out again.
 */
#include "list/Score.h"

#include "core/Advice.h"
#include "core/Goals.h"
#include "core/InputChecks.h"
#include "core/NumberReader.h"
#include "core/PlainText.h"
#include "core/RiskModel.h"
#include "core/Units.h"
#include "form/CuoreLayout.h"

#include <cmath>

namespace dovrina::list {

Score score(const Patient& p)
{
    Score s;
    // The order decides which message is given: with systolic and HDL both out of range, only the
    // systolic one. The HDL check also uses the total cholesterol, which has passed its own check
    // by then.
    if (!core::ageAccepted(p.eta))
        s.refusal = core::kAgeRefused;
    else if (!core::systolicAccepted(p.sistolica))
        s.refusal = core::kSystolicRefused;
    else if (!core::cholesterolAccepted(p.colesterolo))
        s.refusal = core::kCholesterolRefused;
    else if (!core::hdlAccepted(p.hdl, p.colesterolo))
        s.refusal = core::kHdlRefused;
    else if (!core::triglyceridesAccepted(p.trigliceridi))
        s.refusal = core::kTriglyceridesRefused;
    if (!s.refusal.empty())
        return s;

    // The LDL field: what was typed over it, else the estimate the lipids wrote there ("nd" when
    // none applies, or when it is not positive). The report reads the field's text, so the estimate
    // goes through its text too.
    if (p.ldlTyped) {
        // A typed value that is not finite leaves the field empty, and the statin advice below
        // then works with 0.
        const bool shown = std::isfinite(p.ldl);
        s.ldl = shown ? p.ldl : 0;
        s.ldlField = shown ? Score::LdlField::Value : Score::LdlField::Empty;
        if (shown)
            s.ldlText = core::plainText(s.ldl, ".");
    } else {
        const double estimate = core::friedewaldApplies(p.trigliceridi)
            ? core::friedewald(p.colesterolo, p.hdl, p.trigliceridi)
            : 0;
        // An estimate of 0 or less changes nothing: the field stays NotDetermined, shown as "nd",
        // and s.ldl stays 0.
        if (estimate > 0) {
            // The field's text reads back as the value it was written from: it has 15 digits at most.
            s.ldlText = core::plainText(estimate, ".");
            s.ldl = core::readNumber(s.ldlText, ".");
            s.ldlField = Score::LdlField::Value;
        }
    }

    const core::RiskInputs inputs {
        .eta = p.eta,
        .sistolica = p.sistolica,
        .colesterolo = p.colesterolo,
        .hdl = p.hdl,
        .maschio = p.maschio,
        .fumo = p.fumo,
        .diabete = p.diabete,
        .ivs = p.ivs,
    };
    const core::RiskEstimate risk = core::estimateRisk(inputs);
    s.p5 = risk.p5;
    s.p10 = risk.p10;
    s.statins = core::statinsAdvised(risk.p10, p.colesterolo, s.ldl, p.cardIsch);
    // Needs risk.mu, so it has to follow estimateRisk().
    s.cardiovascularAge = core::cardiovascularAge(inputs, risk.mu);

    namespace cuore = core::cuore;
    const cuore::Values values { p.eta, p.sistolica, 0, p.colesterolo, p.hdl, p.cardIsch };
    s.cuoreReason = cuore::reason(values);
    // With a reason against it no figure is worked out and cuoreTenths stays 0. That 0 is not a
    // risk: look at cuoreReason before using it.
    if (s.cuoreReason == cuore::Reason::None)
        s.cuoreTenths = cuore::shownTenths(cuore::risk10({ p.maschio, cuore::wholeYears(p.eta),
            cuore::systolicUsed(p.sistolica, 0), p.colesterolo, p.hdl, p.fumo, p.diabete, p.treated }));
    return s;
}

std::string columnText(const Score& s, Column column, std::string_view symbol)
{
    // Answered before the refusal check, which would otherwise blank the very message this column
    // is for.
    if (column == Column::Outcome)
        return std::string(s.refusal);
    if (!s.refusal.empty())
        return {};
    const bool scored = s.cuoreReason == core::cuore::Reason::None;
    switch (column) {
    case Column::FiveYears:
        return core::goalRiskText(s.p5, symbol);
    case Column::TenYears:
        return core::goalRiskText(s.p10, symbol);
    case Column::LdlUsed:
        switch (s.ldlField) {
        case Score::LdlField::Value: {
            std::string text = s.ldlText;
            // ldlText is kept with a point: "118.4" becomes "118,4" when the symbol is ",".
            if (const std::size_t point = text.find('.'); point != std::string::npos)
                text.replace(point, 1, symbol);
            return text;
        }
        case Score::LdlField::NotDetermined:
            return "nd";
        case Score::LdlField::Empty:
            break;
        }
        return {};
    case Column::Statins:
        return s.statins ? "sì" : "no";
    case Column::CardiovascularAge:
        return core::cardiovascularAgeText(s.cardiovascularAge);
    case Column::Cuore:
        return scored ? core::cuore::tenthsText(s.cuoreTenths, symbol)
                      : std::string(form::cuore::reasonText(s.cuoreReason));
    case Column::CuoreClass:
        // Classes count from 1 and the numerals from 0, so class 1 takes kNumerals[0].
        return scored ? std::string(form::cuore::kNumerals[core::cuore::riskClass(s.cuoreTenths) - 1]) : "";
    case Column::Outcome:
        break;
    }
    return {};
}

} // namespace dovrina::list
