#pragma once

// The CUORE individual score of the Istituto Superiore di Sanità: the 10-year risk of a first
// major coronary or cerebrovascular event in Italians of 35-69 years, shown beside the 1991
// Framingham equation, never in its place. No window, no locale (the decimal symbol is passed in).
//
// Source: Giampaoli S, Palmieri L, Donfrancesco C et al., "Cardiovascular risk assessment in
// Italy: the CUORE Project risk score and risk chart", Ital J Public Health 2007;4(2):102-9,
// Table 2. The official calculator shows the risk with one decimal; so does this module.

#include <string>
#include <string_view>

namespace dovrina::core::cuore {

struct Patient {
    bool male = false;
    int age = 0; // whole years
    int systolic = 0; // mmHg, the reading used (systolicUsed)
    double total = 0; // total cholesterol, mg/dl
    double hdl = 0; // mg/dl
    bool smoker = false;
    bool diabetes = false;
    bool treated = false; // on antihypertensive treatment
};

// Why the score cannot be given, in the order the window tells them: the first that applies.
enum class Reason {
    None, // it applies
    Incomplete, // age, systolic, total or HDL missing
    IschaemicHeartDisease, // the score is for people without a previous event
    Age, // outside 35-69 years
    Systolic, // outside 90-200 mmHg
    Total, // outside 130-320 mg/dl
    Hdl, // outside 20-100 mg/dl
};

// The reading the score uses: `first`, or the mean of both when `second` is given (> 0), rounded
// to a whole mmHg half to even, as the official calculator does (150 and 135 give 142).
int systolicUsed(double first, double second);

// Whole years of an age (61.9 is 61).
int wholeYears(double age);

// The values as the calculator holds them (a value of 0, or not finite, was not given), with the
// window's second systolic reading (0: none).
struct Values {
    double age = 0;
    double systolic = 0;
    double secondSystolic = 0;
    double total = 0;
    double hdl = 0;
    bool ischaemicHeartDisease = false;
};

// The first reason the score does not apply; the limits hold for the whole years and the
// systolic reading used.
Reason reason(const Values& values);

// The 10-year risk in percent, unrounded: 100 (1 - S0^exp(sum(beta x) - G)), inputs uncentred.
// Only for a patient with Reason::None.
double risk10(const Patient& patient);

// The risk as shown: tenths of a percent, rounded half up (6.25 % is 63).
int shownTenths(double percent);
// "6,3": one decimal, a leading zero, the given decimal symbol.
std::string tenthsText(int tenths, std::string_view decimalSymbol);

// The class I-VI of the figure shown: below 5, 5-10, 10-15, 15-20, 20-30 %, 30 % and over.
int riskClass(int tenths);
inline constexpr int kClasses = 6;
// The lower bound of each class in percent, and the upper bound of the last on the scale.
inline constexpr int kClassBounds[kClasses + 1] = { 0, 5, 10, 15, 20, 30, 60 };

// Where a figure stands on a scale of six equal bands, 0 at the left end and 1 at the right:
// in its class's band in proportion to its place in the class; above 60 % at the right end.
double scalePlace(int tenths);

} // namespace dovrina::core::cuore
