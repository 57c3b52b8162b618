/*
 * Turns the goals window's rows into a count of a hundred people and draws it on a page. The
 * patient's risk and the best goal's risk are read back from their displayed text, so the picture
 * agrees with the window's rounded figures. The resulting counts decide both which figure each of
 * the hundred places gets and which legend lines appear. Drawing moves the writer's line down, so
 * whatever follows continues below the legend.
 */
#include "form/HundredPeople.h"

#include "form/GoalsForm.h"

#include <algorithm>

namespace dovrina::form::sheet {

namespace {

using page::Fill;
using page::Outline;
using page::Shape;

constexpr layout::Rgb kInk { 0, 0, 0 };
constexpr layout::Rgb kLightGrey { 175, 175, 175 };

// A figure's width for its height, and the clear gap under each row for it: enough for a
// patient to count them.
constexpr double kAspect = 0.75;
constexpr double kRowGap = 0.14;
// The legend's own figures, and its lines.
constexpr double kLegendFigure = 4.4;
// Exceeds the figure's 4.4 by 0.4, which keeps stacked legend figures apart.
constexpr double kLegendLine = 4.8;
constexpr double kLegendPoints = 9;

// A person: a round head over rounded shoulders, drawn as `figure` says, in the box it fills.
void person(page::Writer& w, page::Box box, Figure figure)
{
    // The body starts at 1.13 head heights, leaving a thin gap under the head. At height 10 and
    // width 7.5 the head is 3.45 and the body starts at about 3.9.
    const double head = box.width * 0.46;
    Shape parts[] = {
        { .outline = Outline::Ellipse, .box = { box.left + (box.width - head) / 2, box.top, head, head } },
        { .outline = Outline::RoundedRectangle,
            .box = { box.left, box.top + head * 1.13, box.width, box.height - head * 1.13 },
            .radius = box.width * 0.3 },
    };
    // Line widths grow with the figure, so that a big one reads as a small one does.
    const double pen = std::max(0.2, box.height * 0.03);
    for (Shape& part : parts) {
        switch (figure) {
        case Figure::Event:
            part.fill = Fill::Solid;
            part.fillColour = kInk;
            part.lineWidth = pen;
            part.lineColour = kInk;
            break;
        case Figure::Spared:
            part.fill = Fill::Hatch;
            part.lineWidth = pen;
            part.lineColour = kInk;
            // The floor keeps the hatch lines apart in small figures: a 4.4 legend figure would
            // get 0.4 and takes 0.7, while one of height 10 gets 0.9.
            part.hatchSpacing = std::max(0.7, box.height * 0.09);
            break;
        case Figure::Unaffected:
            part.lineWidth = pen;
            part.lineColour = kLightGrey;
            break;
        }
        w.shape(part);
    }
}

// Places fill in order: with 13 events and 10 spared, 0-12 are black, 13-22 hatched, 23-99 grey.
Figure figureOf(int i, const People& counts)
{
    if (i < counts.eventsAnyway)
        return Figure::Event;
    return i < counts.eventsAnyway + counts.spared ? Figure::Spared : Figure::Unaffected;
}

} // namespace

int wholePercent(std::string_view riskText)
{
    int whole = 0;
    std::size_t i = 0;
    // The cap at 1000 stops a long run of digits from overflowing; the final clamp brings the
    // result to 100 at most.
    for (; i < riskText.size() && riskText[i] >= '0' && riskText[i] <= '9'; ++i)
        whole = std::min(whole * 10 + (riskText[i] - '0'), 1000);
    // The first digit after the decimal symbol, whatever the symbol's length.
    while (i < riskText.size() && !(riskText[i] >= '0' && riskText[i] <= '9'))
        ++i;
    // Only the first decimal digit decides: "12,49" gives 12 and "12,5" gives 13.
    if (i < riskText.size() && riskText[i] >= '5')
        ++whole;
    return std::clamp(whole, 0, kPeople);
}

// The first row must be the patient's own. With "23,41" there and "12,5" for all goals together, N
// is 23 and G is 13: 13 events, 10 spared, 77 unaffected.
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
    // Single goals compete only when no combined row exists. The strict comparison keeps the
    // earlier one in singleGoals() order on a tie.
    if (!best)
        for (const core::SingleGoal& single : core::singleGoals())
            for (const GoalsRowView& row : goals.rows)
                if (row.kind == single.kind
                    && (!best || wholePercent(row.tenYears) < wholePercent(best->tenYears)))
                    best = &row;
    if (best) {
        counts.withGoal = true;
        // Capped at N so that the spared count cannot turn negative.
        g = std::min(n, wholePercent(best->tenYears));
    }
    counts.eventsAnyway = g;
    counts.spared = n - g;
    counts.unaffected = kPeople - n;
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
    // A risk that rounds to 0 still gets a sentence, though no figure is black. When N is above 0
    // but G is 0, the black line is dropped and the hatched one carries the message.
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

void drawHundred(page::Writer& w, const People& counts, double width, double height)
{
    const double figureWidth = height * kAspect;
    // Ten figures have nine steps between them, so the last one ends exactly at the width: for
    // height 10 and width 97.5 the step is 10 and the last spans 90 to 97.5.
    const double pitchX = (width - figureWidth) / (kPeoplePerRow - 1);
    const double pitchY = height * (1 + kRowGap);
    const double top = w.y;
    for (int i = 0; i < kPeople; ++i)
        person(w, { (i % kPeoplePerRow) * pitchX, top + (i / kPeoplePerRow) * pitchY, figureWidth, height },
            figureOf(i, counts));
    // The last row has no gap added beneath it, hence nine row steps plus one figure height.
    w.y = top + (kPeople / kPeoplePerRow - 1) * pitchY + height;
    for (const LegendLine& line : legend(counts)) {
        w.y += kLegendLine;
        person(w, { 0, w.y - kLegendFigure + 0.6, kLegendFigure * kAspect, kLegendFigure }, line.figure);
        w.text(6, line.text, kLegendPoints);
    }
}

} // namespace dovrina::form::sheet
