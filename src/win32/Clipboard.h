#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace dovrina::win32 {

// Puts `text` (UTF-8, CR LF between lines) on the clipboard as Unicode text.
// False, and nothing said, when another program holds the clipboard.
bool copyText(HWND owner, std::string_view text);

// The clipboard's Unicode text, empty when there is none or it is held.
std::wstring clipboardText(HWND owner);

} // namespace dovrina::win32
