#pragma once

// The sheet a patient takes home, printed from the goals window: the values as
// the calculator shows them, the report and its risk scale, a hundred people
// like the patient with those who will have an event marked, and the goals.
// One page, portrait, built as data for the paper the print dialog chose.

#include "form/Page.h"
#include "form/Peers.h"

#include <string>
#include <string_view>
#include <vector>

class TForm1;

namespace dovrina::form {

struct GoalsView;

namespace sheet {

// Of 100 people like the patient: those who have an event within 10 years even at the goals,
// those the goals would spare one, and those who have none anyway. They add up to 100.
struct People {
    int eventsAnyway = 0; // G
    int spared = 0; // N - G
    int unaffected = 0; // 100 - N
    bool withGoal = false; // a goal row was there to compare with
    friend bool operator==(const People&, const People&) = default;
};

// N is the patient's 10-year risk as the window writes it, rounded half up to a whole
// number ("23,41" -> 23, "0,69" -> 1); G the same for the best goal row shown ("Tutti gli
// obiettivi insieme", else the only single goal), never above N; no goal row: G = N.
People people(const GoalsView& goals);

// The legend's lines, in the order of the figures: black, hatched, grey. Each says which kind
// of figure it stands beside.
enum class Figure { Event, Spared, Unaffected };
struct LegendLine {
    Figure figure;
    std::string text;
    friend bool operator==(const LegendLine&, const LegendLine&) = default;
};
std::vector<LegendLine> legend(const People& people);

// A whole percent from a risk as the window writes it: half up, on its digits.
int wholePercent(std::string_view riskText);

// "dd/mm/yyyy".
std::string dateText(const Date& date);

// The value lines of "I suoi valori": label, value as the window shows it.
struct ValueLine {
    std::string label;
    std::string value;
    friend bool operator==(const ValueLine&, const ValueLine&) = default;
};
std::vector<ValueLine> values(const TForm1& calculator);

// "Dovrina 1.1 - stima con le equazioni di Framingham (1991), ..."
std::string footer();

} // namespace sheet

// The whole page for `paper`, from the calculator and the goals window as they show now.
page::Page patientSheet(
    const TForm1& calculator, const GoalsView& goals, const Date& today, const page::Size& paper);

} // namespace dovrina::form
