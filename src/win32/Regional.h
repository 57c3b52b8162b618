#pragma once

#include <string>

namespace dovrina::win32 {

// The user's decimal symbol (UTF-8), as read last: at start and again on
// each change of the regional settings.
const std::string& decimalSymbol();
void refreshDecimalSymbol();

} // namespace dovrina::win32
