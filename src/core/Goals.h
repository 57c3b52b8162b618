#pragma once

// What-if risks for the goals window: the patient's risk, the risk with each
// modifiable factor at its target, all targets together, a reference person of
// the same age and sex with ideal values, and the cardiovascular age. Every risk
// comes from estimateRisk, so a row holds what the report would show for those
// values typed in.

#include "core/RiskModel.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dovrina::core {

// The calculator state the goals are computed from.
struct GoalPatient {
    RiskInputs inputs;
    double trigliceridi = 0; // mg/dl; only the input test looks at it
};

enum class GoalKind {
    Current, // the patient as is
    NoSmoking,
    Systolic120,
    LipidTargets, // total cholesterol at most 160, HDL at least 45
    AllGoals, // the changes of the three rows above that apply, together
    Reference, // same age and sex, ideal values
};

struct GoalRow {
    GoalKind kind = GoalKind::Current;
    std::string_view label; // as the window shows it
    RiskInputs inputs;
    RiskEstimate risk;
};

// One modifiable factor at its target: it applies when the patient is off target.
struct SingleGoal {
    GoalKind kind;
    std::string_view label;
    bool (*applies)(const RiskInputs& patient);
    void (*reach)(RiskInputs& inputs); // sets the factor to its target
    // Whether its change is part of "Tutti gli obiettivi insieme".
    bool countsTowardAll;
};

// In the window's order, between the patient's row and the all-together one.
std::span<const SingleGoal> singleGoals();

struct Goals {
    // False when the calculator's input test fails: no rows then.
    bool complete = false;
    std::vector<GoalRow> rows; // in the window's order, only those that apply
    // The age at which the reference person has the patient's risk, unrounded.
    long double cardiovascularAge = 0;
};

Goals computeGoals(const GoalPatient& patient);

// The cardiovascular age of a patient who passed the input test, as computeGoals gives it, without
// the other rows.
long double cardiovascularAge(const RiskInputs& patient);
// The same, given the patient's mu (estimateRisk's) already.
long double cardiovascularAge(const RiskInputs& patient, double patientMu);

// A risk in percent as the report rounds it, but always with two decimals and a
// leading zero: "5,40", "0,69", "0,00".
std::string goalRiskText(double percent, std::string_view decimalSymbol);

// Whole years, rounded half to even, within the ages the equation was derived
// on: "61 anni", "meno di 30 anni", "oltre 74 anni".
std::string cardiovascularAgeText(long double years);

} // namespace dovrina::core
