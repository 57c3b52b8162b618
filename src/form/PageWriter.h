#pragma once

// Writing a page as data: a cursor going down a frame of fixed width, text lines broken to fit
// it, and the frame placed on the paper at the end, shrunk only when the paper is too small.

#include "form/Page.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dovrina::form::page {

inline constexpr double kMmPerPoint = 25.4 / 72;

// The characters of UTF-8 `text`.
std::size_t codePoints(std::string_view text);

// `text` broken at blanks into lines of at most `most` characters; a word longer than that is
// broken where it must. UTF-8 sequences stay whole.
std::vector<std::string> wrap(std::string_view text, std::size_t most);

// How many characters of the widest text the two faces print fit in `width` mm at `points`.
std::size_t charactersIn(double width, double points);

// The items of a frame, in its own millimetres, with the baseline of the line being written.
struct Writer {
    std::vector<Item> items;
    double y = 0;

    void text(double x, std::string value, double points, bool bold = false, Align align = Align::Left,
        layout::Rgb colour = {});
    void shape(const Shape& s) { items.emplace_back(s); }
    void line(const Line& l) { items.emplace_back(l); }
};

struct Frame {
    double width = 180;
    double topMargin = 10;
    double bottomMargin = 14; // the footer stands in it
    double footerFromBottom = 8;
    double footerPoints = 8;
};

// The frame's items placed on `paper` from its top margin, centred, and shrunk as a whole when
// the paper is too narrow or too short for them; then `footer` at the paper's foot.
Page place(Writer&& written, const Frame& frame, const Size& paper, const std::string& footer);

} // namespace dovrina::form::page
