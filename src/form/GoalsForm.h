#pragma once

// The goals window ("Obiettivi", F2) without any toolkit: what-if risks of
// the calculator's current patient, kept up to date while it is open. It reads
// the calculator state (eta, sistolica...) after every handler that changed it,
// never the fields' texts, and never moves the focus when it updates.

#include "core/Goals.h"
#include "form/Controls.h"
#include "form/GoalsLayout.h"
#include "form/Peers.h"

#include <string>
#include <string_view>
#include <vector>

class TForm1;

namespace dovrina::form {

// One row as the window shows it.
struct GoalsRowView {
    core::GoalKind kind = core::GoalKind::Current;
    std::string label;
    std::string fiveYears; // "5,40"
    std::string tenYears;
    std::string accessibleName; // "Senza fumo: 5 anni 5,57, 10 anni 13,16"
    std::string scaleDescription; // what the mini scale's marker stands for
    layout::Rect marker; // on the mini scale
    friend bool operator==(const GoalsRowView&, const GoalsRowView&) = default;
};

// What the window shows: either the rows and the age, or the incomplete-data line.
struct GoalsView {
    bool complete = false;
    std::vector<GoalsRowView> rows; // at most goals::kRowSlots
    std::string age; // "61 anni"
    std::string ageAccessibleName; // "Età cardiovascolare: 61 anni"
    friend bool operator==(const GoalsView&, const GoalsView&) = default;

    // Whether the fixed text or button `c` of the goals layout shows now.
    bool shows(const layout::Control& c) const;
    // What screen readers hear for `c` now; empty: its text. The age is heard once, with its title.
    std::string_view accessibleName(const layout::Control& c) const;
    // Whether the button `c` takes input now, and its hint now (why it is greyed, when it is).
    bool enables(const layout::Control& c) const;
    std::string_view hint(const layout::Control& c) const;
};

// The parts of a row to repaint when it goes from showing `shown` (null: nothing) to `next`:
// all of a row newly shown or relabelled, else the numbers that changed and a moved marker's scale.
std::vector<goals::RowPart> changedParts(const GoalsRowView* shown, const GoalsRowView& next);

class GoalsForm
{
public:
    // `desktop` gives the decimal symbol and the clipboard.
    explicit GoalsForm(Desktop& desktop);
    GoalsForm(const GoalsForm&) = delete;
    GoalsForm& operator=(const GoalsForm&) = delete;

    void attach(GoalsPeer* peer);
    // The goals follow `calculator`: each change of its state, and of the decimal symbol,
    // refreshes them while shown. Its state is the module's, so one calculator at a time.
    void follow(TForm1& calculator);

    // F2 in the calculator: shows the window up to date, or brings it to the front.
    void open();
    // After each handler of the calculator that may have changed its state, and
    // when the decimal symbol changes (through the calculator, which it follows);
    // costs nothing while the window is closed.
    void refresh();
    // Ctrl+C or "copia" in the goals window.
    void copy();
    // Ctrl+P or "stampa" in the goals window: the patient sheet through the print dialog.
    // Nothing while the data are incomplete (the button is greyed then).
    void print();
    // Esc in the goals window.
    void close();
    // From the peer: the window has closed, by whatever means.
    void closed();

    // "copia": its press copies, as Ctrl+C does.
    Button& copyButton() { return m_copyButton; }
    // "stampa": its press prints, as Ctrl+P does.
    Button& printButton() { return m_printButton; }
    // The button a layout control of that name stands for; nullptr if none.
    Button* button(std::string_view name);

    bool isOpen() const { return m_open; }
    const GoalsView& view() const { return m_view; }
    // Lines joined by CR LF, columns by one TAB, no line break at the end.
    std::string copyText() const;

private:
    // The risks a row's texts were made from, to know when they can be kept.
    struct RowRisks {
        double fiveYears = 0;
        double tenYears = 0;
        friend bool operator==(const RowRisks&, const RowRisks&) = default;
    };
    struct Computed {
        GoalsView view;
        std::vector<RowRisks> risks; // one per row of the view
        std::string symbol; // the decimal symbol of its texts
    };
    Computed compute() const;
    void keep(Computed&& computed);
    // The row shown now with that label, risks and decimal symbol, if there is one.
    const GoalsRowView* shownRow(
        std::string_view label, const RowRisks& risks, const std::string& symbol) const;

    Desktop& m_desktop;
    GoalsPeer* m_peer = nullptr;
    bool m_open = false;
    GoalsView m_view;
    std::vector<RowRisks> m_risks; // of m_view's rows
    std::string m_symbol; // of m_view's texts
    TForm1* m_calculator = nullptr; // the one it follows, printed on the sheet
    Button m_copyButton { std::string(goals::kCopyName) };
    Button m_printButton { std::string(goals::kPrintName) };
};

} // namespace dovrina::form
