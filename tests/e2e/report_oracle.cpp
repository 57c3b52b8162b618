// What "calcola" (F5) must do with the texts the window's fields hold: the message of the first
// value it rejects, or the report it writes, computed by the core library the program uses. And
// what the goals window (F2) copies for those texts, computed by the form library the program uses
// (both in common/ReportOracle.h, which the form's fuzz target checks the live window with too).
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
#include "../common/ReportOracle.h"

#include <array>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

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
