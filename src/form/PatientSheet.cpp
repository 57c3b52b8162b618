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
using page::Outline;
using page::Shape;
using page::Writer;

constexpr layout::Rgb kInk { 0, 0, 0 };
constexpr layout::Rgb kRuleGrey { 110, 110, 110 };

// The content is laid out in a frame this wide (the text width on A4), then placed on the
// paper: A4 holds it whole, with the hundred people at their full size.
constexpr page::Frame kFrame { .width = 180, .topMargin = 8, .bottomMargin = 12, .footerFromBottom = 7 };

constexpr double kTitlePoints = 16;
constexpr double kHeadingPoints = 11;
constexpr double kBodyPoints = 9.5;
constexpr double kSmallPoints = 8;
constexpr double kLine = 4; // from one body line to the next
constexpr double kHeadingStep = 5.5; // from a heading's baseline to the first line's
constexpr double kSectionGap = 2;

// The report may have been edited without bound; the sheet keeps to one page.
constexpr int kMostRiskLines = 16;

// The calculator's scale, its pixels turned into millimetres.
constexpr double kScaleMm = 0.3;
// A goal row's mini scale, its pixels turned into millimetres.
constexpr double kMiniMm = 0.25;

// A figure of the hundred: tall enough for a patient to count them.
constexpr double kPersonHeight = 10.2;

// The goals' columns: the right edges of the two risks, the mini scale's left.
constexpr double kGoalFiveRight = 110;
constexpr double kGoalTenRight = 136;
constexpr double kGoalScaleLeft = 144;
constexpr std::string_view kGoalFiveYears = "5 anni (%)";
constexpr std::string_view kGoalTenYears = "10 anni (%)";

std::vector<std::string> lines(const std::string& report)
{
    std::vector<std::string> found;
    std::size_t from = 0;
    while (from <= report.size()) {
        const std::size_t end = report.find("\r\n", from);
        found.push_back(report.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos)
            break;
        from = end + 2;
    }
    return found;
}

layout::Rgb rgb(const layout::Colour& colour)
{
    return colour.role == layout::Colour::Role::Fixed ? colour.rgb : kInk;
}

void heading(Writer& w, std::string_view value)
{
    w.y += kSectionGap + kHeadingStep;
    w.text(0, std::string(value), kHeadingPoints, true);
    w.y += kHeadingStep - kLine;
}

void bodyLine(Writer& w, double x, std::string value, bool bold = false, Align align = Align::Left)
{
    w.text(x, std::move(value), kBodyPoints, bold, align);
}

// A risk marker as the window draws it (`look`), its place's corner at `at` and `mm` a pixel:
// an outline in `colour`, black where it lies over a band.
void marker(Writer& w, const layout::MarkerLook& look, double mm, double atLeft, double atTop,
    layout::Rgb colour, const std::vector<Box>& bands)
{
    const double pen = look.pen * mm;
    const double half = pen / 2; // a pen straddles its path: half a pen in, the outline lies inside
    Shape outline { .outline = Outline::RoundedRectangle,
        .box = { atLeft + look.square.left * mm + half, atTop + look.square.top * mm + half,
            look.square.width * mm - pen, look.square.height * mm - pen },
        .radius = look.radius * mm,
        .lineWidth = pen,
        .lineColour = colour };
    w.shape(outline);
    outline.lineColour = kInk;
    for (const Box& band : bands) {
        outline.clip = band;
        w.shape(outline);
    }
}

void header(Writer& w, const Date& today)
{
    w.y = 6;
    w.text(0, "Stima del rischio cardiovascolare", kTitlePoints, true);
    w.text(kFrame.width, "Data: " + dateText(today), kBodyPoints, false, Align::Right);
    w.y += 7;
    bodyLine(w, 0, "Paziente:", true);
    w.line({ 18, w.y + 0.8, kFrame.width, w.y + 0.8, 0.25, kRuleGrey });
}

void valuesSection(Writer& w, const TForm1& calculator, std::string_view symbol)
{
    heading(w, "I suoi valori");
    const std::vector<ValueLine> found = values(calculator, symbol);
    // Sex and age, then the yes-or-no factors on the right; the measurements, wider, on the left.
    constexpr std::size_t kPerson = 2;
    constexpr std::size_t kMeasured = 5;
    const double top = w.y;
    std::size_t rows = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const bool left = i >= kPerson && i < kPerson + kMeasured;
        const std::size_t row = left ? i - kPerson : i < kPerson ? i : i - kMeasured;
        rows = std::max(rows, row + 1);
        w.y = top + kLine * static_cast<double>(row + 1);
        const double x = left ? 0 : 112;
        bodyLine(w, x, found[i].label);
        bodyLine(w, x + (left ? 52 : 56), found[i].value, true);
    }
    w.y = top + kLine * static_cast<double>(rows);
}

// The calculator's scale: its bars, numbers, title and the marker where the window has it.
void scale(Writer& w, const TForm1& calculator)
{
    const layout::Rect area = layout::scaleArea();
    const double top = w.y + 2;
    auto x = [](int px) { return (px - 8) * kScaleMm; };
    auto y = [&](int px) { return top + (px - area.top) * kScaleMm; };
    auto box = [&](const layout::Rect& r) {
        return Box { x(r.left), y(r.top), r.width * kScaleMm, r.height * kScaleMm };
    };
    // The title first, in reading order; the bars, then the numbers under them.
    for (const layout::Control& c : layout::controls()) {
        if (layout::isScaleTitle(c)) {
            w.y = y(c.rect.top + c.rect.height) - 1.2;
            w.text(x(c.rect.left) + c.rect.width * kScaleMm / 2, std::string(c.caption), kBodyPoints, true,
                Align::Centre, rgb(c.text));
        }
    }
    std::vector<Box> bands;
    for (const layout::Control& c : layout::controls()) {
        if (c.kind == layout::Kind::Bar) {
            bands.push_back(box(c.rect));
            w.shape({ .box = bands.back(), .fill = Fill::Solid, .fillColour = rgb(c.background) });
        } else if (c.kind == layout::Kind::ScaleText && !layout::isScaleTitle(c)) {
            w.y = y(c.rect.top + c.rect.height) + 0.8;
            for (const layout::ScaleNumber& n : layout::scaleNumbers())
                w.text(x(n.left) + (n.right - n.left) * kScaleMm / 2, std::to_string(n.percent), kSmallPoints,
                    false, Align::Centre, rgb(c.text));
        }
    }
    for (const layout::Control& c : layout::controls())
        if (c.kind == layout::Kind::Marker)
            marker(w, layout::kMarkerLook, kScaleMm, x(calculator.Shape4->left()), y(c.rect.top), rgb(c.text),
                bands);
    w.y = y(area.top + area.height) + 1;
}

void riskSection(Writer& w, const TForm1& calculator, const GoalsView& goals, std::string_view symbol)
{
    heading(w, "Il suo rischio");
    for (const std::string& line : riskLines(calculator.Memo1->text(), goals, symbol)) {
        w.y += kLine;
        bodyLine(w, 0, line);
    }
    scale(w, calculator);
}

void peopleSection(Writer& w, const GoalsView& goals)
{
    heading(w, "Su 100 persone con i suoi valori");
    w.y += 1.5;
    drawHundred(w, people(goals), kFrame.width, kPersonHeight);
}

void miniScale(Writer& w, double left, double top, const GoalsRowView& row)
{
    auto box = [&](const layout::Rect& r) {
        return Box { left + r.left * kMiniMm, top + r.top * kMiniMm, r.width * kMiniMm, r.height * kMiniMm };
    };
    std::vector<Box> bands;
    for (const goals::MiniBar& bar : goals::miniBars()) {
        bands.push_back(box(bar.rect));
        w.shape({ .box = bands.back(), .fill = Fill::Solid, .fillColour = rgb(bar.colour) });
    }
    marker(w, goals::kMiniMarkerLook, kMiniMm, left + row.marker.left * kMiniMm,
        top + row.marker.top * kMiniMm, rgb(layout::kNavy), bands);
}

void goalsSection(Writer& w, const GoalsView& goals)
{
    w.y += kSectionGap + kHeadingStep;
    w.text(0, std::string(goals::kHeading), kHeadingPoints, true);
    bodyLine(w, kGoalFiveRight, std::string(kGoalFiveYears), true, Align::Right);
    bodyLine(w, kGoalTenRight, std::string(kGoalTenYears), true, Align::Right);
    w.y += kHeadingStep - kLine;
    for (const GoalsRowView& row : goals.rows) {
        w.y += kLine;
        bodyLine(w, 0, row.label);
        bodyLine(w, kGoalFiveRight, row.fiveYears, false, Align::Right);
        bodyLine(w, kGoalTenRight, row.tenYears, false, Align::Right);
        miniScale(w, kGoalScaleLeft, w.y - 3.2, row);
    }
    w.y += kLine + 0.5;
    bodyLine(w, 0, std::string(goals::kAgeLabel));
    bodyLine(w, kGoalTenRight, goals.age, true, Align::Right);
    w.y += kLine + 0.5;
    w.text(0, std::string(goals::kCaveat), kSmallPoints);
    w.y += 1.5; // the caveat's descenders
}

} // namespace

std::string dateText(const Date& date)
{
    std::array<char, 16> text {};
    std::snprintf(
        text.data(), text.size(), "%02d/%02d/%04d", date.day % 100, date.month % 100, date.year % 10000);
    return text.data();
}

std::string withLeadingZeros(std::string_view text, std::string_view decimalSymbol)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!decimalSymbol.empty() && text.substr(i).starts_with(decimalSymbol)
            && i + decimalSymbol.size() < text.size() && digit(text[i + decimalSymbol.size()])
            && (i == 0 || !digit(text[i - 1]))) {
            out += '0';
            out += decimalSymbol;
            i += decimalSymbol.size();
            continue;
        }
        out += text[i++];
    }
    return out;
}

std::vector<ValueLine> values(const TForm1& calculator, std::string_view decimalSymbol)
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
        return withLeadingZeros(value, decimalSymbol);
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

std::vector<std::string> riskLines(
    const std::string& report, const GoalsView& goals, std::string_view decimalSymbol)
{
    std::vector<std::string> said;
    if (!goals.rows.empty()) {
        const GoalsRowView& now = goals.rows.front();
        said.push_back("Rischio di un evento cardiovascolare nei prossimi 5 anni: " + now.fiveYears + " %");
        said.push_back("Rischio di un evento cardiovascolare nei prossimi 10 anni: " + now.tenYears + " %");
    }
    // The report's own risk lines are said above in words; its advice and warning stand as written.
    for (const std::string& line : lines(report)) {
        if (line.starts_with(kReportFiveYears) || line.starts_with(kReportTenYears))
            continue;
        if (line.starts_with(kReportLdl))
            said.push_back("Colesterolo LDL stimato: "
                + withLeadingZeros(std::string_view(line).substr(kReportLdl.size()), decimalSymbol)
                + " mg/dl");
        else
            said.push_back(line);
    }
    std::vector<std::string> broken;
    for (const std::string& line : said)
        for (std::string& part : page::wrap(line, page::charactersIn(kFrame.width, kBodyPoints)))
            broken.push_back(std::move(part));
    // A report ending with a line break has no line after it to print.
    while (!broken.empty() && broken.back().empty())
        broken.pop_back();
    if (broken.size() > kMostRiskLines) {
        broken.resize(kMostRiskLines);
        broken.back() = "[...]";
    }
    return broken;
}

std::string footer()
{
    return std::string(layout::windowCaption())
        + " - stima con le equazioni di Framingham (1991), da leggere con il proprio medico.";
}

} // namespace sheet

page::Page patientSheet(const TForm1& calculator, const GoalsView& goals, std::string_view decimalSymbol,
    const Date& today, const page::Size& paper)
{
    page::Writer w;
    sheet::header(w, today);
    sheet::valuesSection(w, calculator, decimalSymbol);
    sheet::riskSection(w, calculator, goals, decimalSymbol);
    sheet::peopleSection(w, goals);
    sheet::goalsSection(w, goals);
    return page::place(std::move(w), sheet::kFrame, paper, sheet::footer());
}

} // namespace dovrina::form
