#pragma once

#include <string>
#include <string_view>

namespace dovrina::core {

// A number as plain decimal text: 15 significant digits, trailing zeros and a
// bare separator dropped, never an exponent or a thousands separator. Values
// below 1 get a leading "0". Non-finite values print as the empty text.
std::string plainText(double value, std::string_view decimalSymbol);

} // namespace dovrina::core
