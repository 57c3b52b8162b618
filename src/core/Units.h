#pragma once

namespace dovrina::core {

// Conversion factors to SI units, held in extended precision.
inline constexpr long double kKPaPerMmHg = 0.13335L;
inline constexpr long double kCholesterolMmolPerMgDl = 0.02586L;
inline constexpr long double kTriglyceridesMmolPerMgDl = 0.01129L;

// The product stays in extended precision on purpose: rounded to double it
// shows 250 mg/dl of cholesterol as 6.46 mmol/L instead of 6.47.
long double toSi(double value, long double factor);

// Triglycerides (mg/dl) below which the Friedewald estimate applies.
inline constexpr double kFriedewaldTriglyceridesLimit = 400.0;

bool friedewaldApplies(double trigliceridi);

// Friedewald LDL estimate in mg/dl, in double and in this order:
// (colesterolo - trigliceridi / 5) - hdl. No lower bound.
double friedewald(double colesterolo, double hdl, double trigliceridi);

} // namespace dovrina::core
