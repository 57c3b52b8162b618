#include "win32/TypedChar.h"

#include <windows.h>

namespace dovrina::win32 {

namespace {

constexpr UINT kWindows1252 = 1252;

} // namespace

char toWindows1252(wchar_t unit)
{
    if (unit < 0x80)
        return static_cast<char>(unit);
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return '?';
    char key = '?';
    BOOL lost = FALSE;
    // No best fit: an unknown character must not turn into a digit the filter lets through.
    const int n = WideCharToMultiByte(kWindows1252, WC_NO_BEST_FIT_CHARS, &unit, 1, &key, 1, "?", &lost);
    return n == 1 && !lost ? key : '?';
}

wchar_t fromWindows1252(char key)
{
    if (static_cast<unsigned char>(key) < 0x80)
        return static_cast<wchar_t>(key);
    wchar_t unit = L'?';
    MultiByteToWideChar(kWindows1252, 0, &key, 1, &unit, 1);
    return unit;
}

} // namespace dovrina::win32
