#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace dovrina::win32 {

// A caption set out in columns with blanks ("età      sistolica ..."): its words
// stand over the fields only in the face the window has at 96 dpi, since each
// face has blanks of its own width. At another dpi each word goes where that
// face puts it, scaled.
struct PlacedWord {
    std::wstring text;
    int left = 0; // device pixels from the caption's start
};

// Runs of two blanks or more make columns; a caption without them is one word.
bool hasColumns(const std::wstring& caption);
// `face96` is the caption's face at 96 dpi.
std::vector<PlacedWord> placeWords(const std::wstring& caption, HFONT face96, unsigned dpi);

} // namespace dovrina::win32
