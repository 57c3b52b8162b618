#include "core/Goals.h"

#include "core/PatternText.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace dovrina::core {

namespace {

constexpr double kSystolicGoal = 120;
constexpr double kCholesterolGoal = 160;
constexpr double kHdlGoal = 45;

// The ages the equation was derived on: outside them the age is not given.
constexpr long double kYoungestAge = 30;
constexpr long double kOldestAge = 74;

GoalRow row(GoalKind kind, std::string_view label, const RiskInputs& inputs)
{
    return { .kind = kind, .label = label, .inputs = inputs, .risk = estimateRisk(inputs) };
}

} // namespace

Goals computeGoals(const GoalPatient& p)
{
    Goals goals;
    if (!passesInputTest(p.eta, p.sistolica, p.colesterolo, p.hdl, p.trigliceridi))
        return goals;
    goals.complete = true;

    const RiskInputs patient {
        .eta = p.eta,
        .sistolica = p.sistolica,
        .colesterolo = p.colesterolo,
        .hdl = p.hdl,
        .maschio = p.maschio,
        .fumo = p.fumo,
        .diabete = p.diabete,
        .ivs = p.ivs,
    };
    goals.rows.push_back(row(GoalKind::Current, "Rischio attuale", patient));

    RiskInputs all = patient;
    int changed = 0;
    if (p.fumo) {
        RiskInputs in = patient;
        in.fumo = all.fumo = false;
        goals.rows.push_back(row(GoalKind::NoSmoking, "Senza fumo", in));
        ++changed;
    }
    if (p.sistolica > kSystolicGoal) {
        RiskInputs in = patient;
        in.sistolica = all.sistolica = kSystolicGoal;
        goals.rows.push_back(row(GoalKind::Systolic120, "Pressione sistolica 120 mmHg", in));
        ++changed;
    }
    if (p.colesterolo > kCholesterolGoal || p.hdl < kHdlGoal) {
        RiskInputs in = patient;
        in.colesterolo = all.colesterolo = std::min(p.colesterolo, kCholesterolGoal);
        in.hdl = all.hdl = std::max(p.hdl, kHdlGoal);
        goals.rows.push_back(
            row(GoalKind::LipidTargets, "Colesterolo totale fino a 160, HDL almeno 45 mg/dl", in));
        ++changed;
    }
    // One change alone would repeat its own row.
    if (changed >= 2)
        goals.rows.push_back(row(GoalKind::AllGoals, "Tutti gli obiettivi insieme", all));

    const RiskInputs reference {
        .eta = p.eta,
        .sistolica = kSystolicGoal,
        .colesterolo = kCholesterolGoal,
        .hdl = kHdlGoal,
        .maschio = p.maschio,
    };
    goals.rows.push_back(row(GoalKind::Reference, "Persona di riferimento", reference));

    // The risk depends on mu alone, and mu falls by ageSlope per unit of ln(age):
    // the reference person reaches the patient's mu at this age.
    const long double muPatient = goals.rows.front().risk.mu;
    const long double muReference = goals.rows.back().risk.mu;
    goals.cardiovascularAge
        = static_cast<long double>(p.eta) * std::exp((muReference - muPatient) / ageSlope(p.maschio));
    return goals;
}

std::string goalRiskText(double percent, std::string_view decimalSymbol)
{
    // The report's own text ("##.##": ".69", "5.4", "" for 0), then its optional places filled.
    const std::string reported = patternText(percent, Pattern::TwoDecimals, decimalSymbol);
    const std::size_t point = reported.find(decimalSymbol);
    std::string integer = point == std::string::npos ? reported : reported.substr(0, point);
    std::string fraction
        = point == std::string::npos ? std::string() : reported.substr(point + decimalSymbol.size());
    if (integer.empty() || integer == "-")
        integer += "0";
    fraction.resize(2, '0');
    return integer + std::string(decimalSymbol) + fraction;
}

std::string cardiovascularAgeText(long double years)
{
    if (!std::isfinite(years))
        return {};
    // The default rounding mode, to nearest with ties to even.
    const long double whole = std::nearbyint(years);
    if (whole < kYoungestAge)
        return "meno di 30 anni";
    if (whole > kOldestAge)
        return "oltre 74 anni";
    return std::to_string(static_cast<int>(whole)) + " anni";
}

} // namespace dovrina::core
