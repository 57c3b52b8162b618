#pragma once

// The sheet a patient takes home, printed from the goals window: the values as
// the calculator shows them, the risk in words with its scale, a hundred people
// like the patient with those who will have an event marked, and the goals.
// One page, portrait, built as data for the paper the print dialog chose.

#include "form/HundredPeople.h"
#include "form/Page.h"
#include "form/Peers.h"

#include <string>
#include <string_view>
#include <vector>

class TForm1;

namespace dovrina::form {

struct GoalsView;

namespace sheet {

// "dd/mm/yyyy".
std::string dateText(const Date& date);

// `text` with a 0 before every decimal symbol that starts a number: "(,91 mmol/L)" reads
// "(0,91 mmol/L)", as a patient expects (the window's own pattern leaves it out).
std::string withLeadingZeros(std::string_view text, std::string_view decimalSymbol);

// The value lines of "I suoi valori": label, value as the window shows it.
struct ValueLine {
    std::string label;
    std::string value;
    friend bool operator==(const ValueLine&, const ValueLine&) = default;
};
std::vector<ValueLine> values(const TForm1& calculator, std::string_view decimalSymbol);

// The lines under "Il suo rischio": the risks in words from the goals window's first row, the
// report's LDL line in words, then the rest of the report as it stands.
std::vector<std::string> riskLines(
    const std::string& report, const GoalsView& goals, std::string_view decimalSymbol);

// "Dovrina 1.1 - stima con le equazioni di Framingham (1991), ..."
std::string footer();

} // namespace sheet

// The whole page for `paper`, from the calculator and the goals window as they show now.
page::Page patientSheet(const TForm1& calculator, const GoalsView& goals, std::string_view decimalSymbol,
    const Date& today, const page::Size& paper);

} // namespace dovrina::form
