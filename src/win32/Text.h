/*
 * Converts text between the two encodings and reads window captions. Both conversions call the
 * system twice, first to learn the size and then to fill a string of that size.
 */
#pragma once

// The form speaks UTF-8 std::string, Win32 speaks UTF-16.

#include <windows.h>

#include <string>
#include <string_view>

namespace dovrina::win32 {

inline std::wstring widen(std::string_view text)
{
    // The system calls treat a length of 0 as an error, so empty text is answered here.
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

inline std::string narrow(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// The whole text of a window, as the user sees it.
inline std::wstring windowText(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    // One more unit for the terminating null that GetWindowTextW writes; the resize below cuts it
    // off again, and leaves an empty string when nothing was read.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

} // namespace dovrina::win32
