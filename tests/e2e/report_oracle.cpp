// What "calcola" (F5) must do with the texts the window's fields hold: the message of the first
// value it rejects, or the report it writes, computed by the core library the program uses. And
// what the goals window (F2) copies for those texts, computed by the form library the program uses.
// The random-use and paste checks ask it while they drive the real window.
//
// Usage: report_oracle DECIMAL_SYMBOL, then one request a line on standard input:
//   [GOALS] HEX1 HEX2 HEX3 HEX4 HEX5 HEX6 FLAGS
// HEXn is field n's UTF-8 text in hexadecimal ("-" when empty); FLAGS is five 0/1 digits for
// M, fumo, diabete, IVS and card. isch. Each answer is one line:
//   ERROR N HEX   the box's message (hexadecimal UTF-8), focus back to field N
//   REPORT HEX    the report (hexadecimal UTF-8, CR LF between lines)
//   GOALS HEX     for a GOALS request: the goals window's copy (hexadecimal UTF-8, CR LF)
//   BAD           the request could not be read
#include "core/Advice.h"
#include "core/NumberReader.h"
#include "core/PatternText.h"
#include "core/RiskModel.h"
#include "core/Units.h"
#include "form/GoalsForm.h"
#include "form/Unit1.h"

#include <array>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

using namespace dovrina::core;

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
    bool goals = false; // the goals window's copy, not F5
    std::array<std::string, 6> fields;
    bool maschio = false, fumo = false, diabete = false, ivs = false, cardIsch = false;
};

std::optional<Request> parse(const std::string& line)
{
    std::istringstream in(line);
    Request r;
    if (line.starts_with("GOALS ")) {
        r.goals = true;
        in.ignore(6);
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

// The checks and the report of "calcola", in its order: the first value out of range names the
// message and the field the focus goes back to.
std::string answer(const Request& r, const std::string& symbol)
{
    auto number = [&](int i) { return readNumber(r.fields[static_cast<std::size_t>(i)], symbol); };
    auto error = [](int field, const std::string& message) {
        return "ERROR " + std::to_string(field) + " " + toHex(message);
    };
    const double eta = number(0);
    if (!(eta >= 32 && eta <= 72))
        return error(1, "valore età non indicato o fuori range: 32 - 72");
    const double sistolica = number(1);
    if (!(sistolica > 0 && sistolica <= 300))
        return error(2, "valore sistolica non indicato o anomalo");
    const double colesterolo = number(2);
    if (!(colesterolo > 0 && colesterolo <= 500))
        return error(3, "valore colesterolo non indicato o anomalo");
    const double hdl = number(3);
    if (!(hdl > 0 && hdl <= colesterolo))
        return error(4, "valore HDL non indicato o anomalo");
    const double trigliceridi = number(4);
    if (!(trigliceridi > 0 && trigliceridi <= 1200))
        return error(5, "valore trigliceridi non indicato o anomalo");

    if (!passesInputTest(eta, sistolica, colesterolo, hdl, trigliceridi))
        return "REPORT ";
    const RiskEstimate risk = estimateRisk({
        .eta = eta,
        .sistolica = sistolica,
        .colesterolo = colesterolo,
        .hdl = hdl,
        .maschio = r.maschio,
        .fumo = r.fumo,
        .diabete = r.diabete,
        .ivs = r.ivs,
    });
    const bool stimabile = friedewaldApplies(trigliceridi);
    const double ldl = number(5);
    const bool immesso = !stimabile && ldl > 0;
    const std::string acapo = "\r\n";

    std::string report = "Stima rischio CV a 5  anni : " + patternText(risk.p5, Pattern::TwoDecimals, symbol);
    report += acapo + "Stima rischio CV a 10 anni: " + patternText(risk.p10, Pattern::TwoDecimals, symbol);
    if (!immesso && ldl > 0)
        report += acapo + "stima valore colesterolo LDL : " + patternText(ldl, Pattern::OneDecimal, symbol);
    report += acapo + adviceText(risk.p10, colesterolo, ldl, r.cardIsch, acapo);
    if (ldlWarningApplies(stimabile, immesso))
        report += acapo + std::string(kLdlWarning);
    return "REPORT " + toHex(report);
}

// Only the decimal symbol is asked of it: the goals form reads nothing else of the desktop here.
class OracleDesktop : public dovrina::form::Desktop
{
public:
    explicit OracleDesktop(std::string symbol)
        : m_symbol(std::move(symbol))
    { }
    bool shiftDown() const override { return false; }
    bool moveFocus(bool) override { return false; }
    void showMessage(const std::string&, const std::string&) override { }
    void copyToClipboard(const std::string&) override { }
    std::string decimalSymbol() const override { return m_symbol; }
    void closeWindow() override { }

private:
    std::string m_symbol;
};

// The goals window's copy. Each field's change handler stores its number whatever the text, and
// each box's click handler its state, so the calculator state is this function of the texts and
// the boxes; the goals form reads that state.
std::string goalsAnswer(const Request& r, const std::string& symbol)
{
    auto number = [&](int i) { return readNumber(r.fields[static_cast<std::size_t>(i)], symbol); };
    eta = number(0);
    sistolica = number(1);
    colesterolo = number(2);
    hdl = number(3);
    trigliceridi = number(4);
    maschio = r.maschio;
    fumo = r.fumo;
    diabete = r.diabete;
    ivs = r.ivs;
    OracleDesktop desktop(symbol);
    dovrina::form::GoalsForm goals(desktop);
    goals.open();
    return "GOALS " + toHex(goals.copyText());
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
            std::cout << (request->goals ? goalsAnswer(*request, symbol) : answer(*request, symbol))
                      << std::endl;
    }
    return 0;
}
