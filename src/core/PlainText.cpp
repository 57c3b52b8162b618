#include "core/PlainText.h"

#include "core/DecimalDigits.h"

#include <cmath>
#include <cstdio>

namespace dovrina::core {

std::string plainText(double value, std::string_view decimalSymbol)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return "0";

    // Fifteen significant digits hide the last-bit error of the usual estimates
    // (127.80000000000001 prints as 127.8).
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    DecimalDigits d = DecimalDigits::fromScientific(buffer);
    d.pad(0);
    return joinNumber(value < 0, d.integerPart(), d.fractionPart(), decimalSymbol);
}

} // namespace dovrina::core
