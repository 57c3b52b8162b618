#pragma once

// The form's key handlers see one Windows-1252 byte per typed character;
// WM_CHAR brings a UTF-16 unit.

namespace dovrina::win32 {

// Control characters (Enter 13, Backspace 8, Ctrl+V 22) stay as they are; a
// character Windows-1252 lacks, and half a surrogate pair, become '?'.
char toWindows1252(wchar_t unit);
wchar_t fromWindows1252(char key);

} // namespace dovrina::win32
