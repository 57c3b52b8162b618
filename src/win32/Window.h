#pragma once

// The calculator window on Win32: the form TForm1 shown with native controls
// built from the layout data alone, scaled from 96 dpi to the window's dpi.

#include "form/CuoreForm.h"
#include "form/GoalsForm.h"
#include "form/Unit1.h"
#include "win32/Desktop.h"
#include "win32/Focus.h"
#include "win32/Fonts.h"
#include "win32/Menu.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace dovrina::win32 {

class Control;
class CuoreWindow;
class GoalsWindow;
class Hints;
class RiskScale;
class Scrolling;

class Window
{
public:
    // Builds the window, hidden. With `quitOnClose` its closing ends the
    // thread's message loop (the program); tests keep their loop.
    explicit Window(bool quitOnClose = true);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return m_hwnd; }
    TForm1& form() { return *m_form; }
    // The native window of the layout's control `name` ("Edit3"); the whole
    // scale answers for its bars, texts and marker.
    HWND control(std::string_view name) const;
    RiskScale& scale() { return *m_scale; }
    const Hints& hints() const { return *m_hints; }
    unsigned dpi() const { return m_dpi; }
    form::GoalsForm& goalsForm() { return *m_goalsForm; }
    // The goals window, made on the first F2; null before.
    GoalsWindow* goalsWindow() const { return m_goalsWindow.get(); }
    form::CuoreForm& cuoreForm() { return *m_cuoreForm; }
    // The CUORE score's window, made on the first F3; null before.
    CuoreWindow* cuoreWindow() const { return m_cuoreWindow.get(); }

    // Shows and paints it, then gives it its hints.
    void show(int showCommand);

    // The loop's work on `msg` before it is dispatched: the menu's shortcuts
    // first, then Enter to the focused control (its key handler moves on like
    // Tab; a button is pressed) and the dialog keys (Tab, arrows), as Focus
    // has them. True when it was handled here and must not be dispatched.
    bool translate(MSG& msg);

private:
    LRESULT handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void createControls();
    void describeControls();
    void addHints();
    void layoutAt(unsigned dpi);
    void resizeToLayout();
    Control* controlFor(HWND hwnd) const;
    // The window itself or one of the controls it made.
    bool isPart(HWND hwnd) const;
    void revealFocus();
    void openGoals();
    void placeGoals();
    void openCuore();
    void placeCuore();

    Desktop m_desktop;
    Fonts m_fonts;
    Menu m_menu;
    std::unique_ptr<TForm1> m_form;
    // After the form: peers detach from its controls as they go.
    std::unique_ptr<RiskScale> m_scale;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::map<std::string_view, HWND> m_byName;
    std::unique_ptr<Hints> m_hints;
    std::unique_ptr<Scrolling> m_scrolling;
    std::unique_ptr<form::GoalsForm> m_goalsForm;
    // After its form, which it is attached to.
    std::unique_ptr<GoalsWindow> m_goalsWindow;
    std::unique_ptr<form::CuoreForm> m_cuoreForm;
    std::unique_ptr<CuoreWindow> m_cuoreWindow;
    HWND m_hwnd = nullptr;
    Focus m_focus; // its controls' keyboard focus
    unsigned m_dpi = 96;
    bool m_quitOnClose;
};

} // namespace dovrina::win32
