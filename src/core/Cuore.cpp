/*
 * Computes the score in two steps: reason checks whether the raw values allow it, then risk10
 * evaluates the survival formula for a Patient. shownTenths turns the percentage into integer
 * tenths, and text, class and scale position are derived from those, so they agree with the figure
 * shown. reason applies its limits after wholeYears and systolicUsed, so a Patient has to be
 * filled with those same results.
 */
#include "core/Cuore.h"

#include <algorithm>
#include <cmath>

namespace dovrina::core::cuore {

namespace {

// Giampaoli et al. 2007, Table 2: coefficients of the uncentred inputs, G and the 10-year
// baseline survival S0, for each sex.
struct Coefficients {
    double age;
    double systolic;
    double total;
    double hdl;
    double smoker;
    double diabetes;
    double treated;
    double g;
    double s0;
};
constexpr Coefficients kMen { 0.076, 0.013, 0.006, -0.013, 0.508, 0.462, 0.490, 6.583, 0.953 };
constexpr Coefficients kWomen { 0.079, 0.016, 0.003, -0.015, 0.773, 0.339, 0.590, 6.016, 0.989 };

// The ranges the score was derived on (the same paper), inclusive.
constexpr int kYoungest = 35;
constexpr int kOldest = 69;
constexpr int kLowestSystolic = 90;
constexpr int kHighestSystolic = 200;
constexpr double kLowestTotal = 130;
constexpr double kHighestTotal = 320;
constexpr double kLowestHdl = 20;
constexpr double kHighestHdl = 100;

bool given(double value)
{
    return std::isfinite(value) && value != 0;
}

bool within(double value, double lowest, double highest)
{
    return value >= lowest && value <= highest;
}

} // namespace

int systolicUsed(double first, double second)
{
    // A NaN second reading fails the comparison and leaves `first` alone; one of positive infinity
    // makes the mean infinite, so the result is 0, which is below the lowest systolic accepted.
    const double reading = second > 0 ? (first + second) / 2 : first;
    if (!std::isfinite(reading))
        return 0;
    // The default rounding mode: to nearest, ties to even. Clamped so that any reading converts.
    return static_cast<int>(std::clamp(std::nearbyint(reading), -1e6, 1e6));
}

int wholeYears(double age)
{
    if (!std::isfinite(age))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(age), -1e6, 1e6));
}

Reason reason(const Values& v)
{
    if (!given(v.age) || !given(v.systolic) || !given(v.total) || !given(v.hdl))
        return Reason::Incomplete;
    if (v.ischaemicHeartDisease)
        return Reason::IschaemicHeartDisease;
    // An age of 69.9 still passes, as 69.
    if (!within(wholeYears(v.age), kYoungest, kOldest))
        return Reason::Age;
    if (!within(systolicUsed(v.systolic, v.secondSystolic), kLowestSystolic, kHighestSystolic))
        return Reason::Systolic;
    if (!within(v.total, kLowestTotal, kHighestTotal))
        return Reason::Total;
    if (!within(v.hdl, kLowestHdl, kHighestHdl))
        return Reason::Hdl;
    return Reason::None;
}

double risk10(const Patient& p)
{
    const Coefficients& c = p.male ? kMen : kWomen;
    const double sum = c.age * p.age + c.systolic * p.systolic + c.total * p.total + c.hdl * p.hdl
        + (p.smoker ? c.smoker : 0) + (p.diabetes ? c.diabetes : 0) + (p.treated ? c.treated : 0);
    // When the sum equals G the exponential is 1 and survival is S0 itself: 4.7 % risk for a man,
    // 1.1 % for a woman.
    return 100 * (1 - std::pow(c.s0, std::exp(sum - c.g)));
}

int shownTenths(double percent)
{
    if (!std::isfinite(percent))
        return 0;
    return static_cast<int>(std::floor(std::clamp(percent, 0.0, 100.0) * 10 + 0.5));
}

std::string tenthsText(int tenths, std::string_view decimalSymbol)
{
    return std::to_string(tenths / 10) + std::string(decimalSymbol) + std::to_string(tenths % 10);
}

int riskClass(int tenths)
{
    int found = 1;
    // The bounds are percents, hence the factor 10; the last bound reached wins, so 100 tenths is
    // class 3. The final bound, 60, is not tested.
    for (int k = 1; k < kClasses; ++k)
        if (tenths >= kClassBounds[k] * 10)
            found = k + 1;
    return found;
}

double scalePlace(int tenths)
{
    // 250 tenths is class 5, so k is 4, and it lies halfway from 200 to 300: (4 + 0.5) / 6 = 0.75.
    const int k = riskClass(tenths) - 1;
    const double from = kClassBounds[k] * 10;
    const double to = kClassBounds[k + 1] * 10;
    const double within = std::clamp((tenths - from) / (to - from), 0.0, 1.0);
    return (k + within) / kClasses;
}

} // namespace dovrina::core::cuore
