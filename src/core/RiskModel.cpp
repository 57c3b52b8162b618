#include "core/RiskModel.h"

#include "core/Extended.h"

#include <cmath>
#include <cstdint>

namespace dovrina::core {

namespace {

// Coefficients of the 1991 equation. The intercept and the scale are doubles,
// the rest the nearest extended values: which is which changes last digits.
constexpr double kIntercept = 18.8144;
constexpr long double kFemale = -1.2146L;
constexpr long double kLnAge = -1.8443L;
constexpr long double kLnAgeFemale = 0.3668L;
constexpr long double kLnSystolic = -1.4032L;
constexpr long double kSmoker = -0.3899L;
constexpr long double kLnCholesterolRatio = -0.539L;
constexpr long double kDiabetes = -0.3036L;
constexpr long double kDiabetesFemale = -0.1697L;
constexpr long double kLvh = -0.3362L;
constexpr double kScaleConstant = 0.6536;
constexpr double kScaleSlope = -0.2402;

constexpr double kMinAge = 32;
constexpr double kMaxAge = 72;

// The marker factor 3.76 as a four-decimal fixed-point count.
constexpr long double kMarkerTenThousandths = 37600.0L;

long double indicator(bool flag)
{
    return flag ? 1.0L : 0.0L;
}

} // namespace

bool passesInputTest(double eta, double sistolica, double colesterolo, double hdl, double trigliceridi)
{
    // A field read as "1e999" holds +inf: it would pass "> 0" and turn the risks into NaN.
    auto positive = [](double v) { return v > 0 && std::isfinite(v); };
    return eta >= kMinAge && eta <= kMaxAge && positive(sistolica) && positive(colesterolo) && positive(hdl)
        && positive(trigliceridi);
}

namespace {

// The terms, formed as estimateRisk forms them, and their sum as mu.
double formTerms(const RiskInputs& in, std::array<double, 10>& t)
{
    const long double F = indicator(!in.maschio);
    const long double S = indicator(in.fumo);
    const long double D = indicator(in.diabete);
    const long double H = indicator(in.ivs);
    const long double lnAge = std::log(static_cast<long double>(in.eta));

    t[0] = kIntercept;
    t[1] = static_cast<double>(kFemale * F);
    t[2] = static_cast<double>(kLnAge * lnAge);
    t[3] = static_cast<double>(kLnAgeFemale * lnAge * F);
    t[4] = static_cast<double>(kLnSystolic * std::log(static_cast<long double>(in.sistolica)));
    t[5] = static_cast<double>(kSmoker * S);
    t[6] = static_cast<double>(
        kLnCholesterolRatio * std::log(static_cast<long double>(in.colesterolo) / in.hdl));
    t[7] = static_cast<double>(kDiabetes * D);
    t[8] = static_cast<double>(kDiabetesFemale * D * F);
    t[9] = static_cast<double>(kLvh * H);

    long double sum = 0;
    for (double term : t)
        sum += term;
    return static_cast<double>(sum);
}

} // namespace

double riskMu(const RiskInputs& in)
{
    std::array<double, 10> terms {};
    return formTerms(in, terms);
}

RiskEstimate estimateRisk(const RiskInputs& in)
{
    RiskEstimate out;
    out.mu = formTerms(in, out.terms);
    out.sigma = sigmaFor(out.mu);
    out.p5 = riskPercent(out.mu, out.sigma, 5);
    out.p10 = riskPercent(out.mu, out.sigma, 10);
    return out;
}

long double ageSlope(bool maschio)
{
    return -(kLnAge + kLnAgeFemale * indicator(!maschio));
}

double sigmaFor(double mu)
{
    return static_cast<double>(
        std::exp(static_cast<long double>(kScaleSlope) * mu + static_cast<long double>(kScaleConstant)));
}

double riskPercent(double mu, double sigma, double years)
{
    // The report's two horizons' logarithms once: the same values, without a logarithm per risk.
    static const long double lnFive = std::log(5.0L);
    static const long double lnTen = std::log(10.0L);
    const long double lnYears = years == 5 ? lnFive
        : years == 10                      ? lnTen
                                           : std::log(static_cast<long double>(years));
    const double u = static_cast<double>((lnYears - mu) / sigma);
    const double P = static_cast<double>(1.0L - std::exp(-std::exp(static_cast<long double>(u))));
    return static_cast<double>(static_cast<long double>(P) * 100.0L);
}

int markerLeft(double rischio10)
{
    if (!std::isfinite(rischio10))
        return 0;
    // Default rounding mode: to nearest, ties to even, for both steps.
    const std::int64_t count = std::llrint(static_cast<long double>(rischio10) * kMarkerTenThousandths);
    std::int64_t whole = count / 10000;
    const std::int64_t rest = count % 10000;
    if (rest > 5000 || (rest == 5000 && whole % 2 != 0))
        ++whole;
    else if (rest < -5000 || (rest == -5000 && whole % 2 != 0))
        --whole;
    return static_cast<int>(whole);
}

} // namespace dovrina::core
