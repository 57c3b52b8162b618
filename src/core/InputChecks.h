#pragma once

// What "calcola" (F5) accepts of each value, in the order it checks them, and what it says of the
// first one it refuses. The calculator and the practice list both check with these.

#include <string_view>

namespace dovrina::core {

inline constexpr std::string_view kAgeRefused = "valore età non indicato o fuori range: 32 - 72";
inline constexpr std::string_view kSystolicRefused = "valore sistolica non indicato o anomalo";
inline constexpr std::string_view kCholesterolRefused = "valore colesterolo non indicato o anomalo";
inline constexpr std::string_view kHdlRefused = "valore HDL non indicato o anomalo";
inline constexpr std::string_view kTriglyceridesRefused = "valore trigliceridi non indicato o anomalo";

// Written as negations of ranges so that NaN is refused too.
inline bool ageAccepted(double eta)
{
    return eta >= 32 && eta <= 72;
}
inline bool systolicAccepted(double sistolica)
{
    return sistolica > 0 && sistolica <= 300;
}
inline bool cholesterolAccepted(double colesterolo)
{
    return colesterolo > 0 && colesterolo <= 500;
}
inline bool hdlAccepted(double hdl, double colesterolo)
{
    return hdl > 0 && hdl <= colesterolo;
}
inline bool triglyceridesAccepted(double trigliceridi)
{
    return trigliceridi > 0 && trigliceridi <= 1200;
}

} // namespace dovrina::core
