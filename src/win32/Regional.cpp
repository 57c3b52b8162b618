/*
 * Keeps one decimal symbol for the program, read from the user's locale on first use; a refresh
 * overwrites the same string, so references already handed out show the new symbol.
 */
#include "win32/Regional.h"

#include "win32/Text.h"

#include <windows.h>

namespace dovrina::win32 {

namespace {

std::string readDecimalSymbol()
{
    wchar_t symbol[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8);
    // The length counts the terminating null: 0 is a failure, 1 an empty symbol.
    if (length <= 1)
        return ".";
    return narrow(std::wstring_view(symbol, static_cast<std::size_t>(length - 1)));
}

std::string& cachedDecimalSymbol()
{
    static std::string symbol = readDecimalSymbol();
    return symbol;
}

} // namespace

const std::string& decimalSymbol()
{
    return cachedDecimalSymbol();
}

void refreshDecimalSymbol()
{
    cachedDecimalSymbol() = readDecimalSymbol();
}

} // namespace dovrina::win32
