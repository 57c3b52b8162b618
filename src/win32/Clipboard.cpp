#include "win32/Clipboard.h"

#include "win32/Text.h"

#include <cstring>

namespace dovrina::win32 {

namespace {

// Clipboard watchers (history, remote desktop, Wine's bridge to X) open the clipboard for a moment
// after each change; a copy must not be lost to that, so a few tries over about 100 ms. A program
// that keeps it open longer still makes the copy fail in silence.
bool openClipboard(HWND owner)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (OpenClipboard(owner))
            return true;
        Sleep(10);
    }
    return false;
}

} // namespace

bool copyText(HWND owner, std::string_view text)
{
    const std::wstring wide = widen(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return false;
    if (void* target = GlobalLock(memory)) {
        std::memcpy(target, wide.c_str(), bytes);
        GlobalUnlock(memory);
    }
    if (!openClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!done)
        GlobalFree(memory); // the clipboard owns it only once it took it
    CloseClipboard();
    return done;
}

std::wstring clipboardText(HWND owner)
{
    if (!openClipboard(owner))
        return {};
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            text.assign(units, wcsnlen(units, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace dovrina::win32
