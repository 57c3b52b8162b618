#pragma once

// The CUORE score's window on Win32: a top-level window of its own, owned by
// the calculator, built from the CUORE layout data and showing what its form
// computes. Its check box and field are the calculator's own control classes,
// bound to the form's two inputs; its scale is the calculator's scale painter
// with six bands. It never takes the focus when it updates; F3 (in the
// calculator and the goals window) brings it up.

#include "form/CuoreForm.h"
#include "win32/Focus.h"
#include "win32/Fonts.h"
#include "win32/Offscreen.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace dovrina::win32 {

class Control;
class GoalsLabel;
class Hints;
class RiskScale;

class CuoreWindow : public form::CuorePeer
{
public:
    // Made hidden; `owner` is the calculator: it stays in front of it and goes with it.
    CuoreWindow(form::CuoreForm& form, HWND owner);
    ~CuoreWindow() override;
    CuoreWindow(const CuoreWindow&) = delete;
    CuoreWindow& operator=(const CuoreWindow&) = delete;

    void display(const form::CuoreView& view) override;
    void bringToFront() override;
    void closeWindow() override;
    void focus(std::string_view name) override;

    // The loop's work on `msg` before it is dispatched: the hints, the window's
    // own keys (Esc, Ctrl+C, wherever the focus is in it), Enter to the focused
    // control, then the dialog keys (Tab). True when it was handled here.
    bool translate(MSG& msg);

    HWND hwnd() const { return m_hwnd; }
    // The native window of the CUORE layout's control `name` ("CuoreRisk",
    // "CuoreTreatment"); the scale answers for its bars, numerals and marker.
    HWND part(std::string_view name) const;
    RiskScale& scale() { return *m_scale; }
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
    // Its own paint of `update`: the lines and the scale over their windows.
    void paint(HDC dc, const RECT& update);
    // The window itself or one of the parts it made.
    bool isPart(HWND hwnd) const;
    Control* control(std::string_view name) const;
    Control* controlFor(HWND hwnd) const;
    void hide();

    form::CuoreForm& m_form;
    Fonts m_fonts;
    HWND m_hwnd = nullptr;
    Focus m_focus;
    unsigned m_dpi = 96;
    // The layout's controls but the scale's, in tab order then the layout's.
    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<GoalsLabel*> m_lines; // those of m_controls that are texts
    HWND m_panel = nullptr; // the score's lines and scale, shown and hidden together
    std::unique_ptr<RiskScale> m_scale;
    int m_markerLeft = -1; // where the scale's marker is, at 96 dpi; -1: not placed yet
    Offscreen m_offscreen; // where its paint is made first
    std::unique_ptr<Hints> m_hints;
    std::optional<ACCEL> m_copyKey;
    std::optional<ACCEL> m_closeKey;
};

} // namespace dovrina::win32
