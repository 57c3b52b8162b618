#include "form/GoalsForm.h"

#include "core/Goals.h"
#include "form/Unit1.h"

#include <initializer_list>
#include <utility>

namespace dovrina::form {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kColumn = "\t";

} // namespace

GoalsForm::GoalsForm(Desktop& desktop)
    : m_desktop(desktop)
{
    m_copyButton.onClick = [this] { copy(); };
}

void GoalsForm::attach(GoalsPeer* peer)
{
    m_peer = peer;
}

GoalsView GoalsForm::compute() const
{
    // The calculator's state, as its last handler left it.
    const core::Goals goals = core::computeGoals({
        .eta = eta,
        .sistolica = sistolica,
        .colesterolo = colesterolo,
        .hdl = hdl,
        .trigliceridi = trigliceridi,
        .maschio = maschio,
        .fumo = fumo,
        .diabete = diabete,
        .ivs = ivs,
    });
    GoalsView view;
    view.complete = goals.complete;
    if (!goals.complete)
        return view;
    const std::string symbol = m_desktop.decimalSymbol();
    for (const core::GoalRow& row : goals.rows) {
        GoalsRowView shown;
        shown.label = std::string(row.label);
        shown.fiveYears = core::goalRiskText(row.risk.p5, symbol);
        shown.tenYears = core::goalRiskText(row.risk.p10, symbol);
        shown.accessibleName = shown.label + ": " + std::string(goals::kFiveYears) + " " + shown.fiveYears
            + ", " + std::string(goals::kTenYears) + " " + shown.tenYears;
        shown.scaleDescription = "rischio a 10 anni: " + shown.tenYears + " %";
        shown.marker = goals::miniMarker(row.risk.p10);
        view.rows.push_back(std::move(shown));
    }
    view.age = core::cardiovascularAgeText(goals.cardiovascularAge);
    view.ageAccessibleName = std::string(goals::kAgeLabel) + ": " + view.age;
    return view;
}

void GoalsForm::open()
{
    GoalsView view = compute();
    const bool changed = !m_open || view != m_view;
    m_open = true;
    m_view = std::move(view);
    if (!m_peer)
        return;
    if (changed)
        m_peer->display(m_view);
    m_peer->bringToFront();
}

void GoalsForm::refresh()
{
    if (!m_open)
        return;
    GoalsView view = compute();
    // A keystroke that changes nothing the goals use (the LDL field, "card. isch.") shows nothing.
    if (view == m_view)
        return;
    m_view = std::move(view);
    if (m_peer)
        m_peer->display(m_view);
}

void GoalsForm::copy()
{
    m_desktop.copyToClipboard(copyText());
}

void GoalsForm::close()
{
    if (m_peer)
        m_peer->closeWindow(); // the peer reports closed()
    else
        closed();
}

void GoalsForm::closed()
{
    m_open = false;
}

std::string GoalsForm::copyText() const
{
    std::string text;
    auto line = [&text](std::initializer_list<std::string_view> columns) {
        if (!text.empty())
            text += kLineBreak;
        bool first = true;
        for (std::string_view column : columns) {
            if (!std::exchange(first, false))
                text += kColumn;
            text += column;
        }
    };
    line({ goals::kHeading, goals::kFiveYears, goals::kTenYears });
    if (!m_view.complete) {
        line({ goals::kIncomplete });
        return text;
    }
    for (const GoalsRowView& row : m_view.rows)
        line({ row.label, row.fiveYears, row.tenYears });
    line({ goals::kAgeLabel, m_view.age });
    line({ goals::kCaveat });
    return text;
}

} // namespace dovrina::form
