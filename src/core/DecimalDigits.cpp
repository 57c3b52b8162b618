/*
 * Splits a printed number into digits and a point position, so padding and cutting are string work
 * without further rounding. The order is fromScientific, pad, the two parts, then joinNumber;
 * without pad, a point lying outside the digits can lose zeros or make fractionPart's substr
 * throw.
 */
#include "core/DecimalDigits.h"

#include <string>

namespace dovrina::core {

DecimalDigits DecimalDigits::fromScientific(std::string_view printed)
{
    size_t e = printed.find('e');
    DecimalDigits d;
    d.digits += printed[0];
    // "6e+00" has no point and no fraction digits.
    if (e > 2)
        d.digits += printed.substr(2, e - 2);
    d.pointAt = std::stol(std::string(printed.substr(e + 1))) + 1;
    return d;
}

void DecimalDigits::pad(long decimals)
{
    if (pointAt < 1) {
        // "6.25e-02" gives digits 625 and pointAt -1; two zeros in front make 00625 with the point
        // after the first digit, 0.0625.
        digits = std::string(static_cast<size_t>(1 - pointAt), '0') + digits;
        pointAt = 1;
    }
    auto needed = static_cast<size_t>(pointAt + decimals);
    if (digits.size() < needed)
        digits.append(needed - digits.size(), '0');
}

std::string DecimalDigits::integerPart() const
{
    return digits.substr(0, static_cast<size_t>(pointAt > 0 ? pointAt : 0));
}

std::string DecimalDigits::fractionPart() const
{
    std::string fraction = digits.substr(static_cast<size_t>(pointAt > 0 ? pointAt : 0));
    size_t last = fraction.find_last_not_of('0');
    fraction.erase(last == std::string::npos ? 0 : last + 1);
    return fraction;
}

std::string joinNumber(
    bool negative, std::string_view integer, std::string_view fraction, std::string_view decimalSymbol)
{
    std::string text = negative ? "-" : "";
    text += integer;
    if (!fraction.empty()) {
        text += decimalSymbol;
        text += fraction;
    }
    return text;
}

} // namespace dovrina::core
