// What "calcola" (F5) must do with the texts the window's fields hold: the message of the first
// value it rejects, or the report it writes, computed by the core library the program uses. And
// what the goals window (F2) copies for those texts, computed by the form library the program uses
// (both in common/ReportOracle.h, which the form's fuzz target checks the live window with too).
// The random-use and paste checks ask it while they drive the real window.
//
// Usage: report_oracle DECIMAL_SYMBOL, then one request a line on standard input:
//   [GOALS|SHEET|FIGURES] HEX1 HEX2 HEX3 HEX4 HEX5 HEX6 FLAGS
// HEXn is field n's UTF-8 text in hexadecimal ("-" when empty); FLAGS is five 0/1 digits for
// M, fumo, diabete, IVS and card. isch. Each answer is one line:
//   ERROR N HEX   the box's message (hexadecimal UTF-8), focus back to field N
//   REPORT HEX    the report (hexadecimal UTF-8, CR LF between lines)
//   GOALS HEX     for a GOALS request: the goals window's copy (hexadecimal UTF-8, CR LF)
//   SHEET HEX     for a SHEET request: the texts of the patient sheet printed from the goals window
//                 after F5, dated today, one a line (hexadecimal UTF-8, LF)
//   FIGURES HEX   for a FIGURES request: where that sheet has, on A4, its hundred people and the
//                 scale's marker, one a line "EVENT|SPARED|UNAFFECTED|MARKER X Y W H" in mm: a
//                 person's body, then for a person "FX FY FW FH", the whole figure, head included
//   BAD           the request could not be read
#include "../common/ReportOracle.h"

#include "form/Page.h"
#include "form/PatientSheet.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

namespace {

std::optional<std::string> fromHex(const std::string& hex)
{
    if (hex == "-")
        return std::string();
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const std::string pair = hex.substr(i, 2);
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return std::nullopt;
        out += static_cast<char>(std::stoi(pair, nullptr, 16));
    }
    return out;
}

std::string toHex(const std::string& text)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

struct Request {
    enum class Kind { Calcola, Goals, Sheet, Figures };
    Kind kind = Kind::Calcola;
    std::array<std::string, 6> fields;
    bool maschio = false, fumo = false, diabete = false, ivs = false, cardIsch = false;
};

std::optional<Request> parse(const std::string& line)
{
    std::istringstream in(line);
    Request r;
    if (line.starts_with("GOALS ")) {
        r.kind = Request::Kind::Goals;
        in.ignore(6);
    } else if (line.starts_with("SHEET ")) {
        r.kind = Request::Kind::Sheet;
        in.ignore(6);
    } else if (line.starts_with("FIGURES ")) {
        r.kind = Request::Kind::Figures;
        in.ignore(8);
    }
    for (std::string& field : r.fields) {
        std::string hex;
        if (!(in >> hex))
            return std::nullopt;
        auto text = fromHex(hex);
        if (!text)
            return std::nullopt;
        field = *text;
    }
    std::string flags;
    if (!(in >> flags) || flags.size() != 5 || flags.find_first_not_of("01") != std::string::npos)
        return std::nullopt;
    r.maschio = flags[0] == '1';
    r.fumo = flags[1] == '1';
    r.diabete = flags[2] == '1';
    r.ivs = flags[3] == '1';
    r.cardIsch = flags[4] == '1';
    return r;
}

// F5's answer for the fields and boxes of the request.
std::string answer(const Request& r, const std::string& symbol)
{
    const oracle::Calcola done = oracle::calcola(
        { r.fields[0], r.fields[1], r.fields[2], r.fields[3], r.fields[4], r.fields[5] },
        { .maschio = r.maschio, .fumo = r.fumo, .diabete = r.diabete, .ivs = r.ivs, .cardIsch = r.cardIsch },
        symbol);
    if (done.errorField != 0)
        return "ERROR " + std::to_string(done.errorField) + " " + toHex(std::string(done.message));
    return "REPORT " + toHex(done.report);
}

// The goals window's copy. Each field's change handler stores its number whatever the text, and
// each box's click handler its state, so the calculator state is this function of the texts and
// the boxes; the goals form reads that state.
std::string goalsAnswer(const Request& r, const std::string& symbol)
{
    auto number
        = [&](int i) { return dovrina::core::readNumber(r.fields[static_cast<std::size_t>(i)], symbol); };
    eta = number(0);
    sistolica = number(1);
    colesterolo = number(2);
    hdl = number(3);
    trigliceridi = number(4);
    maschio = r.maschio;
    fumo = r.fumo;
    diabete = r.diabete;
    ivs = r.ivs;
    return "GOALS " + toHex(oracle::goalsCopy(symbol));
}

// A desktop of today's date, as the program's own.
class TodayDesktop : public oracle::SymbolDesktop
{
public:
    using SymbolDesktop::SymbolDesktop;
    dovrina::form::Date today() const override
    {
        const std::time_t now = std::time(nullptr);
        const std::tm* local = std::localtime(&now);
        return { local->tm_year + 1900, local->tm_mon + 1, local->tm_mday };
    }
};

// The sheet: the fields typed (in order) and the boxes set in a calculator, F5, F2, then the page
// the goals window prints on A4.
dovrina::form::page::Page sheet(const Request& r, const std::string& symbol)
{
    TodayDesktop desktop(symbol);
    TForm1 form(desktop);
    dovrina::form::Edit* fields[]
        = { form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6 };
    // An empty field was not typed into: the LDL field then keeps the estimate written there.
    for (std::size_t i = 0; i < std::size(fields); ++i)
        if (!r.fields[i].empty())
            fields[i]->userChanged(r.fields[i]);
    (r.maschio ? form.RadioButton1 : form.RadioButton2)->userChecked();
    const std::pair<dovrina::form::CheckBox*, bool> boxes[] = { { form.CheckBox1, r.fumo },
        { form.CheckBox2, r.diabete }, { form.CheckBox3, r.ivs }, { form.CheckBox4, r.cardIsch } };
    for (const auto& [box, checked] : boxes)
        box->userToggled(checked);
    form.calcola1->userClicked();
    dovrina::form::GoalsForm goals(desktop);
    goals.follow(form);
    goals.open();
    return dovrina::form::patientSheet(form, goals.view(), symbol, desktop.today(), {});
}

std::string sheetAnswer(const Request& r, const std::string& symbol)
{
    std::string texts;
    for (const auto& item : sheet(r, symbol).items)
        if (const auto* text = std::get_if<dovrina::form::page::Text>(&item))
            texts += text->text + "\n";
    return "SHEET " + toHex(texts);
}

// The people's bodies and the scale's marker: the rounded shapes, told apart by their fill and
// outline; the hundred come before the legend's three, each body just after its head. The
// marker's black over the bands is the same shape again, clipped: it is left out.
std::string figuresAnswer(const Request& r, const std::string& symbol)
{
    using namespace dovrina::form::page;
    std::string lines;
    int people = 0;
    bool marker = false;
    const Box* head = nullptr;
    for (const auto& item : sheet(r, symbol).items) {
        const auto* shape = std::get_if<Shape>(&item);
        if (shape && shape->outline == Outline::Ellipse)
            head = &shape->box;
        if (!shape || shape->outline != Outline::RoundedRectangle || shape->clip)
            continue;
        const char* kind = nullptr;
        if (shape->fill == Fill::Solid)
            kind = "EVENT";
        else if (shape->fill == Fill::Hatch)
            kind = "SPARED";
        else if (shape->lineColour.red == shape->lineColour.blue)
            kind = "UNAFFECTED"; // grey
        else if (!marker)
            kind = "MARKER"; // the calculator's scale comes before the goals' mini scales
        if (!kind || (kind[0] != 'M' && people == 100))
            continue;
        if (kind[0] == 'M')
            marker = true;
        else
            ++people;
        const Box& body = shape->box;
        char line[192];
        if (kind[0] == 'M' || !head)
            std::snprintf(line, sizeof line, "%s %.3f %.3f %.3f %.3f\n", kind, body.left, body.top,
                body.width, body.height);
        else
            std::snprintf(line, sizeof line, "%s %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", kind, body.left,
                body.top, body.width, body.height, body.left, head->top, body.width,
                body.top + body.height - head->top);
        lines += line;
    }
    return "FIGURES " + toHex(lines);
}

std::string respond(const Request& r, const std::string& symbol)
{
    switch (r.kind) {
    case Request::Kind::Goals:
        return goalsAnswer(r, symbol);
    case Request::Kind::Sheet:
        return sheetAnswer(r, symbol);
    case Request::Kind::Figures:
        return figuresAnswer(r, symbol);
    case Request::Kind::Calcola:
        break;
    }
    return answer(r, symbol);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: report_oracle DECIMAL_SYMBOL  (requests on standard input)\n";
        return 2;
    }
    const std::string symbol = argv[1];
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto request = parse(line);
        if (!request)
            std::cout << "BAD" << std::endl;
        else
            std::cout << respond(*request, symbol) << std::endl;
    }
    return 0;
}
