/*
 * Computes the texts and marker places of the goals window from the calculator's state and passes
 * them to the peer that draws them. compute() builds a complete new picture without touching the
 * current one; open() and refresh() compare the two, store the new one with keep() and then tell
 * the peer. Copying and printing work from the stored picture, so they give what the window shows.
 * The stored view, its risks and its decimal symbol belong together, since compute() uses them to
 * decide which row texts can be reused.
 */
#include "form/GoalsForm.h"

#include "core/Goals.h"
#include "form/PatientSheet.h"
#include "form/SideWindow.h"
#include "form/Unit1.h"

#include <initializer_list>
#include <iterator>
#include <utility>

namespace dovrina::form {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kColumn = "\t";

} // namespace

bool GoalsView::shows(const layout::Control& c) const
{
    return layout::showsWith(c.shown, complete);
}

std::string_view GoalsView::accessibleName(const layout::Control& c) const
{
    if (c.name == goals::kAgeLabelName)
        return ageAccessibleName;
    return {};
}

bool GoalsView::enables(const layout::Control& c) const
{
    // For a control tied to the data, both comparisons must agree: WithCompleteData is enabled
    // when complete is true, and WithIncompleteData when it is false.
    return c.enabled == layout::Shown::Always || (c.enabled == layout::Shown::WithCompleteData) == complete;
}

std::string_view GoalsView::hint(const layout::Control& c) const
{
    return enables(c) ? c.hint : c.disabledHint;
}

std::vector<goals::RowPart> changedParts(const GoalsRowView* shown, const GoalsRowView& next)
{
    using enum goals::RowPart;
    // A different label means the slot now holds another row, so even equal numbers must be
    // repainted.
    if (!shown || shown->label != next.label)
        return { std::begin(goals::kRowParts), std::end(goals::kRowParts) };
    std::vector<goals::RowPart> parts;
    // Compares the texts, not the risks behind them, so a change too small to alter the shown
    // digits repaints nothing. Equal rows give an empty list.
    if (shown->fiveYears != next.fiveYears)
        parts.push_back(FiveYears);
    if (shown->tenYears != next.tenYears)
        parts.push_back(TenYears);
    if (shown->marker != next.marker)
        parts.push_back(Scale);
    return parts;
}

GoalsForm::GoalsForm(Desktop& desktop)
    : m_desktop(desktop)
{
    // The handlers hold `this`, which stays valid because the form can't be copied and owns the
    // buttons.
    m_copyButton.onClick = [this] { copy(); };
    m_printButton.onClick = [this] { print(); };
}

Button* GoalsForm::button(std::string_view name)
{
    for (Button* b : { &m_copyButton, &m_printButton })
        if (b->name() == name)
            return b;
    return nullptr;
}

void GoalsForm::follow(TForm1& calculator)
{
    m_calculator = &calculator;
    // The observer holds `this` as well, so the form must still exist whenever the calculator
    // reports a change.
    calculator.addStateObserver([this] { refresh(); });
}

void GoalsForm::attach(GoalsPeer* peer)
{
    m_peer = peer;
}

GoalsForm::Computed GoalsForm::compute() const
{
    // The calculator's state, as its last handler left it.
    const core::Goals goals = core::computeGoals({ .inputs = riskInputs(), .trigliceridi = trigliceridi });
    Computed next;
    GoalsView& view = next.view;
    view.complete = goals.complete;
    // Incomplete data leave the rows, risks and age empty. Two incomplete views are therefore
    // equal, and refresh() does nothing between them.
    if (!goals.complete)
        return next;
    next.symbol = m_desktop.decimalSymbol();
    const std::string& symbol = next.symbol;
    for (const core::GoalRow& row : goals.rows) {
        const RowRisks risks { row.risk.p5, row.risk.p10 };
        // Pushed before the reuse test below, so that reused and new rows alike have their risks
        // at the same index; shownRow() relies on that pairing.
        next.risks.push_back(risks);
        // A row shown with the same risks keeps its texts: writing a risk the report's way is
        // most of a refresh, and a keystroke leaves some rows as they were (the reference
        // person's, unless age or sex change).
        if (const GoalsRowView* shown = shownRow(row.label, risks, symbol)) {
            view.rows.push_back(*shown);
            continue;
        }
        GoalsRowView shownNow;
        shownNow.kind = row.kind;
        shownNow.label = std::string(row.label);
        shownNow.fiveYears = core::goalRiskText(row.risk.p5, symbol);
        shownNow.tenYears = core::goalRiskText(row.risk.p10, symbol);
        shownNow.accessibleName = shownNow.label + ": " + std::string(goals::kFiveYears) + " "
            + shownNow.fiveYears + ", " + std::string(goals::kTenYears) + " " + shownNow.tenYears;
        shownNow.scaleDescription = "rischio a 10 anni: " + shownNow.tenYears + " %";
        // The marker and its description follow the 10-year risk alone, so a change in the 5-year
        // figure doesn't move the scale.
        shownNow.marker = goals::miniMarker(row.risk.p10);
        view.rows.push_back(std::move(shownNow));
    }
    view.age = core::cardiovascularAgeText(goals.cardiovascularAge);
    view.ageAccessibleName = std::string(goals::kAgeLabel) + ": " + view.age;
    return next;
}

const GoalsRowView* GoalsForm::shownRow(
    std::string_view label, const RowRisks& risks, const std::string& symbol) const
{
    // Every text contains the symbol or sits beside one that does, so a new symbol rules out reuse
    // for all rows at once.
    if (symbol != m_symbol)
        return nullptr;
    // The risks are compared exactly, without tolerance; a tiny difference only costs writing the
    // texts again. The pointer leads into m_view and is valid until keep() replaces it, so
    // compute() copies the row at once.
    for (std::size_t i = 0; i < m_view.rows.size() && i < m_risks.size(); ++i)
        if (m_risks[i] == risks && m_view.rows[i].label == label)
            return &m_view.rows[i];
    return nullptr;
}

void GoalsForm::keep(Computed&& computed)
{
    m_view = std::move(computed.view);
    m_risks = std::move(computed.risks);
    m_symbol = std::move(computed.symbol);
}

void GoalsForm::open()
{
    Computed next = compute();
    // Read before m_open is set, and the views are compared before keep() moves the new one away;
    // in another order both answers would be lost.
    const bool opening = !m_open;
    const bool changed = opening || next.view != m_view;
    m_open = true;
    keep(std::move(next));
    bringUpToDate(m_peer, m_view, opening, changed, goals::kCopyName);
}

void GoalsForm::refresh()
{
    if (!m_open)
        return;
    Computed next = compute();
    // A keystroke that changes nothing the goals use (the LDL field, "card. isch.") shows nothing.
    if (next.view == m_view)
        return;
    // Skipped when the views are equal, even if the risks differ slightly. The stored risks then
    // remain the ones the kept texts were made from.
    keep(std::move(next));
    if (m_peer)
        m_peer->display(m_view);
}

void GoalsForm::copy()
{
    m_desktop.copyToClipboard(copyText());
}

void GoalsForm::print()
{
    // Ctrl+P can arrive while the button is greyed, so the conditions are tested here too.
    if (!m_open || !m_view.complete || !m_peer || !m_calculator)
        return;
    const Date today = m_desktop.today();
    // The peer supplies the paper size and gets the sheet laid out for it. The lambda refers to
    // locals such as `today`, so it must not be called after print() returns. The date is read
    // once beforehand, so every layout carries the same one.
    const PrintOutcome outcome = m_peer->print(goals::kPrintDocumentName,
        [&](const page::Size& paper) { return patientSheet(*m_calculator, m_view, m_symbol, today, paper); });
    using enum PrintOutcome::Kind;
    // Outcomes other than these two show no message.
    if (outcome.kind == NoPrinter)
        m_peer->showMessage(std::string(goals::kNoPrinter), goals::windowCaption());
    else if (outcome.kind == Failed)
        m_peer->showMessage(
            std::string(goals::kPrintFailed) + (outcome.reason.empty() ? "" : "\n" + outcome.reason),
            goals::windowCaption());
    // Back where the print was asked for, whatever became of it.
    m_peer->focus(goals::kPrintName);
}

void GoalsForm::close()
{
    // With a peer, m_open stays true until closed() comes back, the same path as when the user
    // closes the window by other means.
    if (m_peer)
        m_peer->closeWindow(); // the peer reports closed()
    else
        closed();
}

void GoalsForm::closed()
{
    // The view is kept: open() computes afresh anyway and can reuse rows that still match.
    m_open = false;
}

std::string GoalsForm::copyText() const
{
    std::string text;
    // Separators go before each item except the first, which leaves none at the end. A row becomes
    // label, TAB, "5,57", TAB, "13,16".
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
    // Without complete data there are no rows or age to list, so the copy ends after the heading
    // and the reason.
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
