/*
 * Adapts the form's Windows-1252 conversions, which work on char16_t, to the wchar_t of Win32.
 */
#include "win32/TypedChar.h"

#include "form/Windows1252.h"

namespace dovrina::win32 {

char toWindows1252(wchar_t unit)
{
    return form::toWindows1252(static_cast<char16_t>(unit));
}

wchar_t fromWindows1252(char key)
{
    return static_cast<wchar_t>(form::fromWindows1252(key));
}

} // namespace dovrina::win32
