#pragma once

// The goals window on Qt: a top-level window of its own beside the calculator,
// built from the goals layout data, showing what its form computes. It never
// takes the focus when it updates; F2 (in the calculator) brings it up.

#include "form/GoalsForm.h"

#include <QWidget>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dovrina::qt {

class GoalsRows;

class GoalsWindow : public QWidget, public form::GoalsPeer
{
    Q_OBJECT
public:
    // `calculator` is the window it belongs to: it goes with it.
    GoalsWindow(form::GoalsForm& form, QWidget* calculator);
    ~GoalsWindow() override;

    void display(const form::GoalsView& view) override;
    void bringToFront() override;
    void closeWindow() override;
    form::PrintOutcome print(std::string_view documentName, const form::PageSource& source) override;
    void focus(std::string_view name) override;
    void showMessage(const std::string& text, const std::string& caption) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void createControls();
    void createShortcuts();

    form::GoalsForm& m_form;
    GoalsRows* m_rows = nullptr;
    // Each fixed text and button with its widget, in layout order; display() runs per keystroke.
    std::vector<std::pair<const form::layout::Control*, QWidget*>> m_parts;
    // What the parts were last set for.
    bool m_partsShown = false;
    bool m_partsComplete = false;
    std::string m_ageAccessibleName;
};

} // namespace dovrina::qt
