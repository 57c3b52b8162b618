// Puts its one ASCII argument on the Windows clipboard as text. A check that is about to press
// Ctrl+C marks the clipboard through Wine and waits until X serves the mark: a clear made on the X
// side reaches Wine's clipboard asynchronously and may land after the program's copy, emptying it.
#include <windows.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::size_t n = std::strlen(argv[1]);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (n + 1) * sizeof(wchar_t));
    if (!memory)
        return 1;
    auto* text = static_cast<wchar_t*>(GlobalLock(memory));
    for (std::size_t i = 0; i <= n; ++i)
        text[i] = static_cast<unsigned char>(argv[1][i]);
    GlobalUnlock(memory);
    // Another process (the program, Wine's clipboard manager) may hold the clipboard for a moment.
    for (int tries = 0; tries < 50; ++tries) {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            CloseClipboard();
            if (!set)
                GlobalFree(memory);
            return set ? 0 : 1;
        }
        Sleep(20);
    }
    GlobalFree(memory);
    return 1;
}
