#pragma once

// The patient's 10-year risk as a picture a patient can count: a hundred people like the
// patient, ten rows of ten, those who will have an event black, those the goals would spare
// hatched, the others outlined in grey; and the legend that says so beside each kind of figure.

#include "form/PageWriter.h"

#include <string>
#include <string_view>
#include <vector>

namespace dovrina::form {

struct GoalsView;

namespace sheet {

inline constexpr int kPeople = 100;
inline constexpr int kPeoplePerRow = 10;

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
// obiettivi insieme", else the best single goal), never above N; no goal row: G = N.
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

// The hundred in ten rows spanning `width` from the writer's left edge, each figure `height`
// mm tall, from the writer's line down; then the legend under them. The writer's line ends
// under the legend.
void drawHundred(page::Writer& w, const People& counts, double width, double height);

} // namespace sheet
} // namespace dovrina::form
