#pragma once

// The goals window on Win32: a top-level window of its own, owned by the
// calculator, built from the goals layout data and showing what its form
// computes. It never takes the focus when it updates; F2 (in the calculator)
// brings it up.

#include "form/GoalsForm.h"
#include "win32/Focus.h"
#include "win32/Fonts.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace dovrina::win32 {

class Control;
class GoalsLabel;
class GoalsRows;
class Hints;

class GoalsWindow : public form::GoalsPeer
{
public:
    // Made hidden; `owner` is the calculator: it stays in front of it and goes with it.
    // `openCuore`: F3 in it, which opens the CUORE score's window as in the calculator.
    GoalsWindow(form::GoalsForm& form, HWND owner, std::function<void()> openCuore = {});
    ~GoalsWindow() override;
    GoalsWindow(const GoalsWindow&) = delete;
    GoalsWindow& operator=(const GoalsWindow&) = delete;

    void display(const form::GoalsView& view) override;
    void bringToFront() override;
    void closeWindow() override;
    form::PrintOutcome print(std::string_view documentName, const form::PageSource& source) override;
    void focus(std::string_view name) override;
    void showMessage(const std::string& text, const std::string& caption) override;

    // The loop's work on `msg` before it is dispatched: the hints, the goals'
    // own keys (Esc, Ctrl+C, Ctrl+P), Enter to the focused button, then the
    // dialog keys (Tab to the buttons). True when it was handled here.
    bool translate(MSG& msg);

    HWND hwnd() const { return m_hwnd; }
    GoalsRows& rows() { return *m_rows; }
    // The native window of the goals layout's control `name` ("GoalsAge", "GoalsCopy").
    HWND part(std::string_view name) const;
    unsigned dpi() const { return m_dpi; }
    // Made when the window first shows; null before.
    const Hints* hints() const { return m_hints.get(); }
    // The window's outer size for its client area at `dpi`.
    static SIZE outerSizeAt(unsigned dpi);

private:
    LRESULT handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void createControls();
    void addHints();
    void layoutAt(unsigned dpi);
    // The window itself or one of the parts it made.
    bool isPart(HWND hwnd) const;
    Control* control(std::string_view name) const;
    Control* controlFor(HWND hwnd) const;
    GoalsLabel* label(std::string_view name) const;
    void hide();

    form::GoalsForm& m_form;
    Fonts m_fonts;
    HWND m_hwnd = nullptr;
    Focus m_focus;
    unsigned m_dpi = 96;
    std::unique_ptr<GoalsRows> m_rows;
    // The goals layout's controls, in its order: the labels and the buttons.
    std::vector<std::unique_ptr<Control>> m_controls;
    std::unique_ptr<Hints> m_hints;
    std::optional<ACCEL> m_copyKey;
    std::optional<ACCEL> m_printKey;
    std::optional<ACCEL> m_closeKey;
    std::optional<ACCEL> m_openCuoreKey;
    std::function<void()> m_openCuore;
};

} // namespace dovrina::win32
