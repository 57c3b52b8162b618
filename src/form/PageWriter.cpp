/*
 * Breaks UTF-8 text into lines by an estimated character width, and fits a finished frame of items
 * to the paper. Text goes in at the writer's current `y`, which the caller moves before each line.
 * `place` then takes the final `y` as the height of the content, so the cursor must end below
 * everything drawn.
 */
#include "form/PageWriter.h"

#include <algorithm>

namespace dovrina::form::page {

namespace {

// Lines are broken for the widest text the two faces print: 0.6 of the font's size a character.
constexpr double kCharacterEm = 0.6;
// The least room left beside a frame on a narrow paper, both sides together.
constexpr double kSideRoom = 20;

bool continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::size_t codePoints(std::string_view text)
{
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return !continuation(c); }));
}

std::vector<std::string> wrap(std::string_view text, std::size_t most)
{
    std::vector<std::string> lines;
    std::string line;
    auto flush = [&] {
        lines.push_back(line);
        line.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t blank = text.find(' ', i);
        std::string_view word
            = text.substr(i, blank == std::string_view::npos ? std::string_view::npos : blank - i);
        i = blank == std::string_view::npos ? text.size() : blank + 1;
        const std::size_t have = codePoints(line);
        // The 1 is the blank that would join the word to the line. At a break that blank is
        // dropped, and so are blanks at the start of the text.
        if (!line.empty() && have + 1 + codePoints(word) > most)
            flush();
        else if (!line.empty())
            line += ' ';
        // Only a word longer than `most` gets here, with `line` empty: at 4, "abcdefghij" gives
        // "abcd" and "efgh", and "ij" stays open for the next word. `most` must be at least 1, or
        // nothing is cut and the loop never ends.
        while (codePoints(line) + codePoints(word) > most) {
            // Cut the word after as many characters as the line still has room for.
            std::size_t room = most - codePoints(line);
            std::size_t cut = 0;
            while (cut < word.size() && room > 0) {
                ++cut;
                while (cut < word.size() && continuation(word[cut]))
                    ++cut;
                --room;
            }
            line += word.substr(0, cut);
            word.remove_prefix(cut);
            flush();
        }
        line += word;
    }
    // An empty text still yields one empty line, so a blank line keeps its place.
    if (!line.empty() || lines.empty())
        flush();
    return lines;
}

std::size_t charactersIn(double width, double points)
{
    // Rounded down: 180 mm at 9.5 points gives 89. The floor of 1 keeps `wrap` able to advance.
    return std::max<std::size_t>(1, static_cast<std::size_t>(width / (points * kMmPerPoint * kCharacterEm)));
}

void Writer::text(double x, std::string value, double points, bool bold, Align align, layout::Rgb colour)
{
    items.emplace_back(Text { x, y, std::move(value), points, bold, align, colour });
}

Page place(Writer&& written, const Frame& frame, const Size& paper, const std::string& footer)
{
    const double room = paper.height - frame.topMargin - frame.bottomMargin;
    // The 1.0 prevents enlarging. A 180 mm frame on paper 150 mm wide gets at most 130 / 180,
    // about 0.72, leaving 10 mm each side.
    const double s = std::min({ 1.0, (paper.width - kSideRoom) / frame.width, room / written.y });
    const double left = (paper.width - frame.width * s) / 2;
    auto x = [&](double mm) { return left + mm * s; };
    auto y = [&](double mm) { return frame.topMargin + mm * s; };
    auto box = [&](const Box& b) { return Box { x(b.left), y(b.top), b.width * s, b.height * s }; };
    Page placed { paper, {} };
    for (Item& item : written.items) {
        if (auto* t = std::get_if<Text>(&item)) {
            t->x = x(t->x);
            t->baseline = y(t->baseline);
            t->points *= s;
        } else if (auto* shape = std::get_if<Shape>(&item)) {
            shape->box = box(shape->box);
            if (shape->clip)
                shape->clip = box(*shape->clip);
            shape->radius *= s;
            shape->lineWidth *= s;
            shape->hatchSpacing *= s;
        } else if (auto* line = std::get_if<Line>(&item)) {
            *line = { x(line->x1), y(line->y1), x(line->x2), y(line->y2), line->width * s, line->colour };
        }
        placed.items.push_back(std::move(item));
    }
    // The footer's distance from the paper's foot is not scaled, only its font.
    placed.items.emplace_back(Text { left, paper.height - frame.footerFromBottom, footer,
        frame.footerPoints * s, false, Align::Left, {} });
    return placed;
}

} // namespace dovrina::form::page
