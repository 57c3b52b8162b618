#include "core/PatternText.h"

#include "core/DecimalDigits.h"
#include "core/Extended.h"

#include <cmath>
#include <cstdio>

namespace dovrina::core {

namespace {

// 18 significant digits first: the most an 80-bit value always carries exactly, so a
// value meant as 0.285 (held as 0.28499999999999999999...) reads 0.285 and then rounds
// half up to 0.29, as the calculator has always printed; 19 would show the binary error.
// glibc prints long double exactly and breaks ties to even.
DecimalDigits eighteenDigits(long double magnitude)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    return DecimalDigits::fromScientific(buffer);
}

// Half up on the magnitude, as text, so no binary error creeps back in.
void roundHalfUp(DecimalDigits& d, int decimals)
{
    d.pad(decimals + 1);
    auto kept = static_cast<size_t>(d.pointAt + decimals);
    bool up = d.digits[kept] >= '5';
    d.digits.resize(kept);
    if (!up)
        return;
    size_t i = kept;
    while (i > 0 && d.digits[i - 1] == '9')
        d.digits[--i] = '0';
    if (i == 0) {
        d.digits = "1" + d.digits; // GCC 12 warns falsely on insert(0, ...) here
        ++d.pointAt;
    } else {
        ++d.digits[i - 1];
    }
}

} // namespace

std::string patternText(long double value, Pattern pattern, std::string_view decimalSymbol)
{
    if (!std::isfinite(value))
        return {};
    DecimalDigits d = eighteenDigits(std::fabs(value));
    roundHalfUp(d, pattern == Pattern::TwoDecimals ? 2 : 1);

    std::string integer = d.integerPart();
    integer.erase(0, integer.find_first_not_of('0')); // "#" places: no leading zero
    std::string fraction = d.fractionPart();
    if (integer.empty() && fraction.empty())
        return {}; // rounds to 0: no sign, no digit, no separator
    return joinNumber(std::signbit(value), integer, fraction, decimalSymbol);
}

} // namespace dovrina::core
