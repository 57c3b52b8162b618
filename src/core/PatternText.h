#pragma once

#include <string>
#include <string_view>

namespace dovrina::core {

// The two display patterns: optional digit places only, so a value that rounds
// to 0 prints as the empty text and there is never a leading or trailing zero.
enum class Pattern {
    TwoDecimals, // "##.##"
    OneDecimal, // "###.#"
};

// Rounds to 18 significant digits (ties to even), then half away from zero to
// the pattern's decimals. Non-finite values print as the empty text.
std::string patternText(long double value, Pattern pattern, std::string_view decimalSymbol);

} // namespace dovrina::core
