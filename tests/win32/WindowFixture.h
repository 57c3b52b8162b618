#pragma once

// The real window in the test's own thread: shown, made the foreground
// window, its messages pumped through the same translate() as the program's
// loop. Message boxes are recorded instead of shown.

#include "common/Patients.h"

#include "win32/MessageBox.h"
#include "win32/Window.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

struct RecordedBox {
    std::string text;
    std::string caption;
};

class WindowFixture
{
public:
    WindowFixture();
    ~WindowFixture();

    dovrina::win32::Window& window() { return m_window; }
    TForm1& form() { return m_window.form(); }
    HWND control(std::string_view name) const { return m_window.control(name); }
    const std::vector<RecordedBox>& boxes() const { return m_boxes; }

    // Runs the window's messages until none has come for a while.
    void pump();
    // Real key strokes through the system's input (SendInput), then pump().
    void press(std::initializer_list<WORD> virtualKeys);
    void pressWithCtrl(WORD virtualKey);
    void typeKeys(std::string_view digitsAndEnters); // '\r' is Enter
    // `patient`'s five fields typed from where the focus is (the age), each followed by Enter.
    void typeFields(const Patient& patient);

private:
    dovrina::win32::Window m_window { false };
    dovrina::win32::MessageBoxFunction m_previousBox;
    std::vector<RecordedBox> m_boxes;
};

// What a control shows, as UTF-8.
std::string shown(HWND control);
// A character typed into a control as the keyboard would send it.
void typeChar(HWND control, wchar_t character);

// The pointer moved by the system's input to `at` (screen pixels), as a mouse would.
void movePointer(POINT at);
// The left button pressed and let go there, then f.pump().
void clickAt(WindowFixture& f, POINT at);
POINT centreOf(HWND control);
// The text of `tooltip` once it shows where the pointer rests at `at` (after about half a
// second), or "" when it does not.
std::string tooltipShownAfterRestingOn(WindowFixture& f, HWND tooltip, POINT at);
