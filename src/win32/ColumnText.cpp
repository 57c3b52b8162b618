/*
 * Splits a caption into words and finds each one's left edge by measuring all the text before it
 * in the 96-dpi face, then scaling that width to the window's dpi.
 */
#include "win32/ColumnText.h"

#include "win32/Dpi.h"

namespace dovrina::win32 {

bool hasColumns(const std::wstring& caption)
{
    return caption.find(L"  ") != std::wstring::npos;
}

std::vector<PlacedWord> placeWords(const std::wstring& caption, HFONT face96, unsigned dpi)
{
    std::vector<PlacedWord> words;
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, face96);
    for (std::size_t i = 0; i < caption.size();) {
        if (caption[i] == L' ') {
            ++i;
            continue;
        }
        std::size_t end = caption.find(L' ', i);
        if (end == std::wstring::npos)
            end = caption.size();
        SIZE before {};
        // In "ab  cd" the second word has i = 4, so the width of "ab  " places it.
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(i), &before);
        words.push_back({ caption.substr(i, end - i), scaled(static_cast<int>(before.cx), dpi) });
        i = end;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return words;
}

} // namespace dovrina::win32
