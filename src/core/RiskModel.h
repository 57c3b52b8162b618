#pragma once

#include <array>

namespace dovrina::core {

struct RiskInputs {
    double eta = 0; // years
    double sistolica = 0; // mmHg
    double colesterolo = 0; // mg/dl
    double hdl = 0; // mg/dl
    bool maschio = false;
    bool fumo = false;
    bool diabete = false;
    bool ivs = false;
};

struct RiskEstimate {
    std::array<double, 10> terms {};
    double mu = 0;
    double sigma = 0;
    double p5 = 0; // percent
    double p10 = 0; // percent
};

// The only guard of the model: ages 32 to 72 inclusive, all else strictly positive
// and finite (neither infinite nor NaN).
bool passesInputTest(double eta, double sistolica, double colesterolo, double hdl, double trigliceridi);

// Framingham 1991 equation. Terms are formed in extended precision and stored
// as double, then summed in extended; callers must have passed the input test.
RiskEstimate estimateRisk(const RiskInputs& in);
// estimateRisk's mu alone, for when the risks are not needed.
double riskMu(const RiskInputs& in);

double sigmaFor(double mu);

// How much mu falls per unit of ln(age): the age term's coefficient with its
// sign turned, the women's term included (1.8443 for men, 1.4775 for women).
long double ageSlope(bool maschio);

// Risk of an event within `years`, in percent.
double riskPercent(double mu, double sigma, double years);

// Left edge in pixels of the marker for a 10-year risk in percent: the risk
// times the four-decimal fixed-point 3.76, itself rounded to ten-thousandths
// and then to an integer, both ties to even.
int markerLeft(double rischio10);

} // namespace dovrina::core
