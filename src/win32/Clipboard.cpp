#include "win32/Clipboard.h"

#include "win32/Text.h"

#include <cstring>

namespace dovrina::win32 {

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
    if (!OpenClipboard(owner)) {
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
    if (!OpenClipboard(owner))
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
