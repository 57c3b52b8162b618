#include "form/PatientSheet.h"

#include "form/GoalsForm.h"
#include "form/GoalsLayout.h"
#include "form/Layout.h"
#include "form/Unit1.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace dovrina::form {

namespace sheet {

namespace {

using page::Align;
using page::Box;
using page::Fill;
using page::Line;
using page::Outline;
using page::Shape;
using page::Text;

constexpr layout::Rgb kInk { 0, 0, 0 };
constexpr layout::Rgb kLightGrey { 175, 175, 175 };
constexpr layout::Rgb kRuleGrey { 110, 110, 110 };

// The content is laid out in a frame this wide, then placed on the paper (shrunk to fit a
// smaller one).
constexpr double kWidth = 180;
constexpr double kTopMargin = 12;
constexpr double kBottomMargin = 16; // the footer stands in it
constexpr double kFooterFromBottom = 9;

constexpr double kTitlePoints = 16;
constexpr double kHeadingPoints = 12;
constexpr double kBodyPoints = 9.5;
constexpr double kSmallPoints = 8;
constexpr double kLine = 4.6; // from one body line to the next
constexpr double kHeadingStep = 7; // from a heading's baseline to the first line's
constexpr double kSectionGap = 4;

// Lines are broken for the widest text the two faces print: 0.6 of the font's size a character.
constexpr double kCharacterEm = 0.6;
constexpr double kMmPerPoint = 25.4 / 72;
// The report may have been edited without bound; the sheet keeps to one page.
constexpr int kMostReportLines = 16;

// The calculator's scale, its pixels turned into millimetres.
constexpr double kScaleMm = 0.4;
// The marker as the window paints it: a rounded square inside its control, over the bars.
constexpr layout::Rect kMarkerSquare { 1, 17, 16, 16 };
constexpr double kMarkerPen = 2;
constexpr double kMarkerRadius = 3;
// A goal row's mini scale, its pixels turned into millimetres.
constexpr double kMiniMm = 0.25;

// The person figures of the hundred.
constexpr double kPersonPitchX = 5;
constexpr double kPersonPitchY = 5;
constexpr double kPersonWidth = 3.4;
constexpr double kPersonHeight = 4.4;

// The goals' columns: the right edges of the two risks, the mini scale's left.
constexpr double kGoalFiveRight = 112;
constexpr double kGoalTenRight = 132;
constexpr double kGoalScaleLeft = 138;

std::size_t codePoints(std::string_view text)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// `text` broken at blanks into lines of at most `most` characters; a word longer than that is
// broken where it must. UTF-8 sequences stay whole.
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
        if (!line.empty() && have + 1 + codePoints(word) > most)
            flush();
        else if (!line.empty())
            line += ' ';
        while (codePoints(line) + codePoints(word) > most) {
            // Cut the word after as many characters as the line still has room for.
            std::size_t room = most - codePoints(line);
            std::size_t cut = 0;
            while (cut < word.size() && room > 0) {
                ++cut;
                while (cut < word.size() && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
                    ++cut;
                --room;
            }
            line += word.substr(0, cut);
            word.remove_prefix(cut);
            flush();
        }
        line += word;
    }
    if (!line.empty() || lines.empty())
        flush();
    return lines;
}

std::size_t charactersIn(double width, double points)
{
    return std::max<std::size_t>(1, static_cast<std::size_t>(width / (points * kMmPerPoint * kCharacterEm)));
}

std::vector<std::string> reportLines(const std::string& report)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from <= report.size()) {
        const std::size_t end = report.find("\r\n", from);
        const std::string_view line = std::string_view(report).substr(
            from, end == std::string::npos ? std::string::npos : end - from);
        for (std::string& part : wrap(line, charactersIn(kWidth, kBodyPoints)))
            lines.push_back(std::move(part));
        if (end == std::string::npos)
            break;
        from = end + 2;
    }
    // A report ending with a line break has no line after it to print.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (lines.size() > kMostReportLines) {
        lines.resize(kMostReportLines);
        lines.back() = "[...]";
    }
    return lines;
}

layout::Rgb rgb(const layout::Colour& colour)
{
    return colour.role == layout::Colour::Role::Fixed ? colour.rgb : kInk;
}

// The page in the frame's millimetres, with a cursor going down it.
struct Writer {
    std::vector<page::Item> items;
    double y = 0; // the baseline of the line being written

    void text(double x, std::string value, double points, bool bold = false, Align align = Align::Left,
        layout::Rgb colour = kInk)
    {
        items.emplace_back(Text { x, y, std::move(value), points, bold, align, colour });
    }
    void heading(std::string_view value)
    {
        y += kSectionGap + kHeadingStep;
        text(0, std::string(value), kHeadingPoints, true);
        y += kHeadingStep - kLine;
    }
    void shape(const Shape& s) { items.emplace_back(s); }
};

Shape solid(Box box, layout::Rgb colour)
{
    return { .box = box, .fill = Fill::Solid, .fillColour = colour };
}

// A person: a round head over rounded shoulders, drawn as `figure` says.
void person(Writer& w, double left, double top, Figure figure)
{
    Shape head { .outline = Outline::Ellipse,
        .box = { left + kPersonWidth * 0.27, top, kPersonWidth * 0.46, kPersonWidth * 0.46 } };
    Shape body { .outline = Outline::RoundedRectangle,
        .box = { left, top + kPersonWidth * 0.52, kPersonWidth, kPersonHeight - kPersonWidth * 0.52 },
        .radius = kPersonWidth * 0.3 };
    for (Shape* part : { &head, &body }) {
        switch (figure) {
        case Figure::Event:
            part->fill = Fill::Solid;
            part->fillColour = kInk;
            part->lineWidth = 0.2;
            part->lineColour = kInk;
            break;
        case Figure::Spared:
            part->fill = Fill::Hatch;
            part->lineWidth = 0.22;
            part->lineColour = kInk;
            part->hatchSpacing = 0.7;
            break;
        case Figure::Unaffected:
            part->lineWidth = 0.22;
            part->lineColour = kLightGrey;
            break;
        }
        w.shape(*part);
    }
}

void header(Writer& w, const Date& today)
{
    w.y = 6;
    w.text(0, "Stima del rischio cardiovascolare", kTitlePoints, true);
    w.text(kWidth, "Data: " + dateText(today), kBodyPoints, false, Align::Right);
    w.y += 10;
    w.text(0, "Paziente:", kBodyPoints, true);
    w.items.emplace_back(Line { 18, w.y + 0.8, kWidth, w.y + 0.8, 0.25, kRuleGrey });
}

void valuesSection(Writer& w, const TForm1& calculator)
{
    w.heading("I suoi valori");
    const std::vector<ValueLine> lines = values(calculator);
    // The measurements on the left, the yes-or-no factors on the right.
    constexpr std::size_t kLeftColumn = 7;
    const double top = w.y;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool left = i < kLeftColumn;
        w.y = top + kLine * static_cast<double>(left ? i + 1 : i - kLeftColumn + 1);
        const double x = left ? 0 : 110;
        w.text(x, lines[i].label, kBodyPoints);
        w.text(x + (left ? 52 : 58), lines[i].value, kBodyPoints, true);
    }
    w.y = top + kLine * static_cast<double>(std::min(lines.size(), kLeftColumn));
}

// The calculator's scale: its bars, numbers, title and the marker where the window has it.
void scale(Writer& w, const TForm1& calculator)
{
    const layout::Rect area = layout::scaleArea();
    const double top = w.y + 2;
    auto x = [](int px) { return (px - 8) * kScaleMm; };
    auto y = [&](int px) { return top + (px - area.top) * kScaleMm; };
    // The title first, in reading order; the bars, then the numbers under them.
    for (const layout::Control& c : layout::controls()) {
        if (c.kind == layout::Kind::ScaleText && c.align == layout::Align::Centre) {
            w.y = y(c.rect.top + c.rect.height) - 1.2;
            w.text(x(c.rect.left) + c.rect.width * kScaleMm / 2, std::string(c.caption), kBodyPoints, true,
                Align::Centre, rgb(c.text));
        }
    }
    for (const layout::Control& c : layout::controls()) {
        if (c.kind == layout::Kind::Bar) {
            w.shape(
                solid({ x(c.rect.left), y(c.rect.top), c.rect.width * kScaleMm, c.rect.height * kScaleMm },
                    rgb(c.background)));
        } else if (c.kind == layout::Kind::ScaleText && c.align != layout::Align::Centre) {
            w.y = y(c.rect.top + c.rect.height) + 0.8;
            for (const layout::ScaleNumber& n : layout::scaleNumbers())
                w.text(x(n.left) + (n.right - n.left) * kScaleMm / 2, std::to_string(n.percent), kSmallPoints,
                    false, Align::Centre, rgb(c.text));
        }
    }
    const layout::Control* marker = nullptr;
    for (const layout::Control& c : layout::controls())
        if (c.kind == layout::Kind::Marker)
            marker = &c;
    if (marker) {
        const double half = kMarkerPen * kScaleMm / 2;
        w.shape({ .outline = Outline::RoundedRectangle,
            .box = { x(calculator.Shape4->left() + kMarkerSquare.left) + half,
                y(marker->rect.top + kMarkerSquare.top) + half, kMarkerSquare.width * kScaleMm - 2 * half,
                kMarkerSquare.height * kScaleMm - 2 * half },
            .radius = kMarkerRadius * kScaleMm,
            .lineWidth = kMarkerPen * kScaleMm,
            .lineColour = rgb(marker->text) });
    }
    w.y = y(area.top + area.height) + 1;
}

void riskSection(Writer& w, const TForm1& calculator)
{
    w.heading("Il suo rischio");
    for (const std::string& line : reportLines(calculator.Memo1->text())) {
        w.y += kLine;
        w.text(0, line, kBodyPoints);
    }
    scale(w, calculator);
}

void peopleSection(Writer& w, const GoalsView& goals)
{
    w.heading("Su 100 persone con i suoi valori");
    const People counts = people(goals);
    const double top = w.y + 2;
    for (int i = 0; i < 100; ++i) {
        const Figure figure = i < counts.eventsAnyway ? Figure::Event
            : i < counts.eventsAnyway + counts.spared ? Figure::Spared
                                                      : Figure::Unaffected;
        person(w, (i % 10) * kPersonPitchX, top + (i / 10) * kPersonPitchY, figure);
    }
    w.y = top + 10 * kPersonPitchY - kPersonPitchY + kPersonHeight;
    for (const LegendLine& line : legend(counts)) {
        w.y += kLine + 0.6;
        person(w, 0, w.y - kPersonHeight + 0.6, line.figure);
        w.text(6, line.text, kBodyPoints);
    }
}

void miniScale(Writer& w, double left, double top, const GoalsRowView& row)
{
    for (const goals::MiniBar& bar : goals::miniBars())
        w.shape(solid({ left + bar.rect.left * kMiniMm, top + bar.rect.top * kMiniMm,
                          bar.rect.width * kMiniMm, bar.rect.height * kMiniMm },
            rgb(bar.colour)));
    const double half = 0.5 * kMiniMm;
    w.shape({ .outline = Outline::RoundedRectangle,
        .box = { left + row.marker.left * kMiniMm + half, top + row.marker.top * kMiniMm + half,
            row.marker.width * kMiniMm - 2 * half, row.marker.height * kMiniMm - 2 * half },
        .radius = 2 * kMiniMm,
        .lineWidth = kMiniMm,
        .lineColour = rgb(layout::kNavy) });
}

void goalsSection(Writer& w, const GoalsView& goals)
{
    w.y += kSectionGap + kHeadingStep;
    w.text(0, std::string(goals::kHeading), kHeadingPoints, true);
    w.text(kGoalFiveRight, std::string(goals::kFiveYears), kBodyPoints, true, Align::Right);
    w.text(kGoalTenRight, std::string(goals::kTenYears), kBodyPoints, true, Align::Right);
    w.y += kHeadingStep - kLine;
    for (const GoalsRowView& row : goals.rows) {
        w.y += kLine;
        w.text(0, row.label, kBodyPoints);
        w.text(kGoalFiveRight, row.fiveYears, kBodyPoints, false, Align::Right);
        w.text(kGoalTenRight, row.tenYears, kBodyPoints, false, Align::Right);
        miniScale(w, kGoalScaleLeft, w.y - 3.2, row);
    }
    w.y += kLine + 1;
    w.text(0, std::string(goals::kAgeLabel), kBodyPoints);
    w.text(kGoalTenRight, goals.age, kBodyPoints, true, Align::Right);
    w.y += kLine + 1;
    w.text(0, std::string(goals::kCaveat), kSmallPoints);
}

// Places the frame's items on the paper: from the top margin, centred, shrunk where the paper
// is too small for them.
page::Page place(Writer&& w, const page::Size& paper)
{
    const double room = paper.height - kTopMargin - kBottomMargin;
    const double s = std::min({ 1.0, (paper.width - 20) / kWidth, room / (w.y + 2) });
    const double left = (paper.width - kWidth * s) / 2;
    page::Page placed { paper, {} };
    for (page::Item& item : w.items) {
        if (auto* t = std::get_if<Text>(&item)) {
            t->x = left + t->x * s;
            t->baseline = kTopMargin + t->baseline * s;
            t->points *= s;
        } else if (auto* shape = std::get_if<Shape>(&item)) {
            shape->box = { left + shape->box.left * s, kTopMargin + shape->box.top * s, shape->box.width * s,
                shape->box.height * s };
            shape->radius *= s;
            shape->lineWidth *= s;
            shape->hatchSpacing *= s;
        } else if (auto* line = std::get_if<Line>(&item)) {
            *line = { left + line->x1 * s, kTopMargin + line->y1 * s, left + line->x2 * s,
                kTopMargin + line->y2 * s, line->width * s, line->colour };
        }
        placed.items.push_back(std::move(item));
    }
    placed.items.emplace_back(Text {
        left, paper.height - kFooterFromBottom, footer(), kSmallPoints * s, false, Align::Left, kInk });
    return placed;
}

} // namespace

int wholePercent(std::string_view riskText)
{
    int whole = 0;
    std::size_t i = 0;
    for (; i < riskText.size() && riskText[i] >= '0' && riskText[i] <= '9'; ++i)
        whole = std::min(whole * 10 + (riskText[i] - '0'), 1000);
    // The first digit after the decimal symbol, whatever the symbol's length.
    while (i < riskText.size() && !(riskText[i] >= '0' && riskText[i] <= '9'))
        ++i;
    if (i < riskText.size() && riskText[i] >= '5')
        ++whole;
    return std::clamp(whole, 0, 100);
}

People people(const GoalsView& goals)
{
    People counts;
    if (goals.rows.empty())
        return counts;
    const int n = wholePercent(goals.rows.front().tenYears);
    int g = n;
    const GoalsRowView* best = nullptr;
    for (const GoalsRowView& row : goals.rows)
        if (row.kind == core::GoalKind::AllGoals)
            best = &row;
    if (!best)
        for (const core::SingleGoal& single : core::singleGoals())
            for (const GoalsRowView& row : goals.rows)
                if (row.kind == single.kind
                    && (!best || wholePercent(row.tenYears) < wholePercent(best->tenYears)))
                    best = &row;
    if (best) {
        counts.withGoal = true;
        g = std::min(n, wholePercent(best->tenYears));
    }
    counts.eventsAnyway = g;
    counts.spared = n - g;
    counts.unaffected = 100 - n;
    return counts;
}

std::vector<LegendLine> legend(const People& people)
{
    std::vector<LegendLine> lines;
    const int n = people.eventsAnyway + people.spared;
    auto count = [](int k, std::string_view one, std::string_view many) {
        return std::to_string(k) + " " + std::string(k == 1 ? one : many);
    };
    const std::string within = " un evento cardiovascolare nei prossimi 10 anni";
    if (n == 0)
        lines.push_back({ Figure::Event, "Meno di 1 su 100 avrà" + within });
    else if (people.eventsAnyway > 0)
        lines.push_back({ Figure::Event,
            count(people.eventsAnyway, "avrà", "avranno") + within
                + (people.withGoal ? " anche raggiungendo gli obiettivi" : "") });
    if (people.spared > 0)
        lines.push_back({ Figure::Spared,
            count(people.spared, "lo eviterebbe", "lo eviterebbero") + " raggiungendo gli obiettivi" });
    if (people.unaffected > 0)
        lines.push_back(
            { Figure::Unaffected, count(people.unaffected, "non avrà", "non avranno") + " un evento" });
    return lines;
}

std::string dateText(const Date& date)
{
    std::array<char, 16> text {};
    std::snprintf(
        text.data(), text.size(), "%02d/%02d/%04d", date.day % 100, date.month % 100, date.year % 10000);
    return text.data();
}

std::vector<ValueLine> values(const TForm1& calculator)
{
    // A measurement as the window shows it: the field, its unit, and its value label's text
    // with that label's unit.
    auto measured = [&](const Edit* field, std::string_view unit) {
        const std::string& text = field->text();
        if (text.empty())
            return std::string("non indicato");
        std::string value = text;
        if (text == "nd")
            return value;
        value += " " + std::string(unit);
        for (const layout::Control& c : layout::controls()) {
            if (c.describes != field->name())
                continue;
            const auto* label = dynamic_cast<const Label*>(calculator.component(c.name));
            if (label && !label->caption().empty())
                value += " (" + label->caption() + " " + std::string(c.unit) + ")";
        }
        return value;
    };
    auto yesNo = [](const CheckBox* box) { return std::string(box->checked() ? "sì" : "no"); };
    return {
        { "Sesso", calculator.RadioButton1->checked() ? "uomo" : "donna" },
        { "Età", calculator.Edit1->text().empty() ? "non indicato" : calculator.Edit1->text() + " anni" },
        { "Pressione arteriosa sistolica", measured(calculator.Edit2, "mmHg") },
        { "Colesterolo totale", measured(calculator.Edit3, "mg/dl") },
        { "Colesterolo HDL", measured(calculator.Edit4, "mg/dl") },
        { "Trigliceridi", measured(calculator.Edit5, "mg/dl") },
        { "Colesterolo LDL", measured(calculator.Edit6, "mg/dl") },
        { "Fumo", yesNo(calculator.CheckBox1) },
        { "Diabete", yesNo(calculator.CheckBox2) },
        { "Ipertrofia ventricolare sinistra", yesNo(calculator.CheckBox3) },
        { "Cardiopatia ischemica", yesNo(calculator.CheckBox4) },
    };
}

std::string footer()
{
    return std::string(layout::windowCaption())
        + " - stima con le equazioni di Framingham (1991), da leggere con il proprio medico.";
}

} // namespace sheet

page::Page patientSheet(
    const TForm1& calculator, const GoalsView& goals, const Date& today, const page::Size& paper)
{
    sheet::Writer w;
    sheet::header(w, today);
    sheet::valuesSection(w, calculator);
    sheet::riskSection(w, calculator);
    sheet::peopleSection(w, goals);
    sheet::goalsSection(w, goals);
    return sheet::place(std::move(w), paper);
}

} // namespace dovrina::form
