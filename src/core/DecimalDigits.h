#pragma once

#include <string>
#include <string_view>

namespace dovrina::core {

// A non-negative number as a string of decimal digits with the point placed
// somewhere in or around it; shared by the number-to-text rules.
struct DecimalDigits {
    std::string digits;
    long pointAt = 0; // how many digits stand before the point; may be <= 0

    // From printf's "%.Ne" form of a non-negative value.
    static DecimalDigits fromScientific(std::string_view printed);

    // Zero-pads so that at least one digit stands before the point and at
    // least `decimals` after it.
    void pad(long decimals);

    std::string integerPart() const;
    std::string fractionPart() const; // trailing zeros dropped
};

// "-" when negative, the integer digits, then the separator and the fraction
// digits only when there are any.
std::string joinNumber(
    bool negative, std::string_view integer, std::string_view fraction, std::string_view decimalSymbol);

} // namespace dovrina::core
