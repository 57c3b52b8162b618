#pragma once

// The key handlers see each typed character as one Windows-1252 byte, the
// character set the calculator's rules were written for, whatever the toolkit
// hands over; both front ends convert through here.

namespace dovrina::form {

// A UTF-16 unit as Windows-1252: ASCII and control characters as they are, a
// character Windows-1252 lacks (and half a surrogate pair) as '?'.
char toWindows1252(char16_t unit);
// Back, for a character a key handler changed.
char16_t fromWindows1252(char key);

} // namespace dovrina::form
