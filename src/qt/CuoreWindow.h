#pragma once

// The CUORE score's window on Qt: a top-level window of its own beside the calculator, built from
// the CUORE layout data, showing what its form computes. Its check box and field are the
// calculator's kinds of peer; its scale is the calculator's scale painting with six bands. It
// never takes the focus when it updates; F3 (in the calculator or the goals window) brings it up.

#include "form/CuoreForm.h"

#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

namespace dovrina::qt {

class LiveLine;
class RiskScale;
class Shape;

class CuoreWindow : public QWidget, public form::CuorePeer
{
    Q_OBJECT
public:
    // `calculator` is the window it belongs to: it goes with it.
    CuoreWindow(form::CuoreForm& form, QWidget* calculator);
    ~CuoreWindow() override;

    void display(const form::CuoreView& view) override;
    void bringToFront() override;
    void closeWindow() override;
    void focus(std::string_view name) override;

    RiskScale* scale() const { return m_scale; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void createControls();
    void createShortcuts();

    form::CuoreForm& m_form;
    // A text that may change or hide with the data, with what it was last set to: display() runs
    // on every keystroke that changes the figure, and most change one line or none.
    struct Line {
        const form::layout::Control* control;
        LiveLine* label;
        std::string text;
        bool shown;
    };
    std::vector<Line> m_lines;
    RiskScale* m_scale = nullptr;
    Shape* m_marker = nullptr;
    bool m_scaleShown = false;
    std::string m_markerDescription;
};

} // namespace dovrina::qt
