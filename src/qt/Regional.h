#pragma once

#include <string>

namespace dovrina::qt {

// The user's decimal symbol (UTF-8), "." when it cannot be read. Read once at
// start and again by refreshDecimalSymbol() when the regional settings change.
const std::string& decimalSymbol();
void refreshDecimalSymbol();

} // namespace dovrina::qt
