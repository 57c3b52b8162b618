#pragma once

#include <string_view>

namespace dovrina::core {

// Reads a field's text as a number; never fails. Leading blanks are skipped,
// then the longest leading part that forms a number is taken (sign, digits,
// one decimal point, exponent); anything after it is ignored and text with no
// number in it reads as 0. The point is always accepted; a regional decimal
// symbol other than "." is accepted as the point too, unless it begins with
// something a number is made of (a digit, a sign, "e", "E", a blank or the
// point): then only the point is. UTF-8 text and symbol.
double readNumber(std::string_view text, std::string_view decimalSymbol);

} // namespace dovrina::core
