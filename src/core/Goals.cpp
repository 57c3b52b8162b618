/*
 * Works out what a patient's risk would become if single goals were met, and the age at which a
 * reference person carries the same risk. computeGoals tests the inputs, then emits rows in a
 * fixed order: the current risk, the goals that apply, all of them together when at least two
 * count, and the reference person. The age comes from the mu of the first and last rows. Two
 * further functions turn a risk and an age into display text.
 */
#include "core/Goals.h"

#include "core/PatternText.h"

#include <algorithm>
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

// The table order is the row order. `applies` is asked about the unchanged patient, and `reach`
// alters only its own goal's inputs, so several can be applied to one copy in turn.
constexpr SingleGoal kSingleGoals[] = {
    {
        .kind = GoalKind::NoSmoking,
        .label = "Senza fumo",
        .applies = [](const RiskInputs& p) { return p.fumo; },
        .reach = [](RiskInputs& in) { in.fumo = false; },
        .countsTowardAll = true,
    },
    {
        .kind = GoalKind::Systolic120,
        .label = "Pressione sistolica 120 mmHg",
        .applies = [](const RiskInputs& p) { return p.sistolica > kSystolicGoal; },
        .reach = [](RiskInputs& in) { in.sistolica = kSystolicGoal; },
        .countsTowardAll = true,
    },
    {
        .kind = GoalKind::LipidTargets,
        .label = "Colesterolo totale fino a 160, HDL almeno 45 mg/dl",
        .applies = [](const RiskInputs& p) { return p.colesterolo > kCholesterolGoal || p.hdl < kHdlGoal; },
        .reach =
            [](RiskInputs& in) {
                // A lipid already on target stays as it is: cholesterol 150 with HDL 40 becomes
                // 150 and 45.
                in.colesterolo = std::min(in.colesterolo, kCholesterolGoal);
                in.hdl = std::max(in.hdl, kHdlGoal);
            },
        .countsTowardAll = true,
    },
};

// Same age and sex as the patient, ideal values.
RiskInputs referencePerson(const RiskInputs& patient)
{
    // Members not named here take the defaults of RiskInputs.
    return {
        .eta = patient.eta,
        .sistolica = kSystolicGoal,
        .colesterolo = kCholesterolGoal,
        .hdl = kHdlGoal,
        .maschio = patient.maschio,
    };
}

// The risk depends on mu alone, and mu falls by ageSlope per unit of ln(age): the reference person
// reaches the patient's mu at this age.
long double ageAtRisk(const RiskInputs& patient, long double muPatient, long double muReference)
{
    // Equal mu gives exp(0) = 1, the patient's own age; a patient mu below the reference gives a
    // greater age.
    return static_cast<long double>(patient.eta)
        * std::exp((muReference - muPatient) / ageSlope(patient.maschio));
}

} // namespace

std::span<const SingleGoal> singleGoals()
{
    return kSingleGoals;
}

Goals computeGoals(const GoalPatient& p)
{
    Goals goals;
    const RiskInputs& patient = p.inputs;
    // Inputs that fail the test return before any row is added or `complete` is set.
    if (!passesInputTest(patient.eta, patient.sistolica, patient.colesterolo, patient.hdl, p.trigliceridi))
        return goals;
    goals.complete = true;
    goals.rows.push_back(row(GoalKind::Current, "Rischio attuale", patient));

    RiskInputs all = patient;
    int towardAll = 0;
    for (const SingleGoal& goal : kSingleGoals) {
        if (!goal.applies(patient))
            continue;
        // A fresh copy for each row shows one change alone, while `all` gathers the changes.
        RiskInputs in = patient;
        goal.reach(in);
        goals.rows.push_back(row(goal.kind, goal.label, in));
        if (goal.countsTowardAll) {
            goal.reach(all);
            ++towardAll;
        }
    }
    // One change alone would repeat its own row.
    if (towardAll >= 2)
        goals.rows.push_back(row(GoalKind::AllGoals, "Tutti gli obiettivi insieme", all));

    // Has to be the last row pushed, since the age below takes its mu through back().
    goals.rows.push_back(row(GoalKind::Reference, "Persona di riferimento", referencePerson(patient)));
    goals.cardiovascularAge = ageAtRisk(patient, goals.rows.front().risk.mu, goals.rows.back().risk.mu);
    return goals;
}

long double cardiovascularAge(const RiskInputs& patient)
{
    return cardiovascularAge(patient, riskMu(patient));
}

long double cardiovascularAge(const RiskInputs& patient, double patientMu)
{
    // patientMu has to come from these same inputs, or the age mixes two patients.
    return ageAtRisk(patient, patientMu, riskMu(referencePerson(patient)));
}

std::string goalRiskText(double percent, std::string_view decimalSymbol)
{
    // The report's own text ("##.##": ".69", "5.4", "" for 0), then its optional places filled.
    const std::string reported = patternText(percent, Pattern::TwoDecimals, decimalSymbol);
    const std::size_t point = reported.find(decimalSymbol);
    std::string integer = point == std::string::npos ? reported : reported.substr(0, point);
    std::string fraction
        = point == std::string::npos ? std::string() : reported.substr(point + decimalSymbol.size());
    // ".69" becomes 0.69; the empty text for 0 gets its 0 here and its two decimals below.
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
    // The limits apply to the rounded age: 29.6 is shown as 30, and 74.5 ties to the even 74 and
    // is still given.
    if (whole < kYoungestAge)
        return "meno di 30 anni";
    if (whole > kOldestAge)
        return "oltre 74 anni";
    return std::to_string(static_cast<int>(whole)) + " anni";
}

} // namespace dovrina::core
