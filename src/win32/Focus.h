#pragma once

#include <windows.h>

namespace dovrina::win32 {

class Control;

// Puts the keyboard focus on `control` as Tab does: a field entered this way
// has its whole text selected.
void enterControl(HWND control);

// Moves the focus from `window`'s focused control to the next Tab stop
// (the previous one when `backward`), at once, and shows the focus rectangles
// as a Tab does: Enter in a field comes here. False when no control of
// `window` has the focus.
bool tabFrom(HWND window, bool backward);

// The last step of a window's loop for `msg`, one of `window`'s own or of its
// controls': the dialog keys (Tab and the arrows between the controls, Esc as
// IDCANCEL, Space to a button) through IsDialogMessage, any other message
// dispatched. True: it is done with.
bool dispatchWithDialogKeys(HWND window, MSG& msg);

// The keyboard focus among one top-level window's controls, the same in every
// window of the program: Enter on a control, the focused control kept while
// the window is inactive, and the focus shown where the program puts it.
class Focus
{
public:
    explicit Focus(HWND window = nullptr)
        : m_window(window)
    { }
    void setWindow(HWND window) { m_window = window; }

    // WM_ACTIVATE: the focused control is remembered as the window goes
    // inactive; as it comes back (not minimised) the focus goes back to it,
    // or to the first Tab stop when there is none. True when it came back.
    bool activate(WPARAM wParam);
    // WM_SETFOCUS on the window itself: on to the remembered control.
    void passOn();

    // The focus on `control` as a Tab would put it there, with its focus
    // rectangle shown: Windows hides it until a key is used.
    void show(HWND control);

    // Enter (WM_KEYDOWN) on `control`, one of the window's controls, or null:
    // a button is pressed (not with Shift or Ctrl); any other control's own
    // key handler sees it and moves on like Tab. Not through IsDialogMessage,
    // which would send it to a default button. True when it was Enter and
    // was dealt with here.
    bool enter(MSG& msg, Control* control);

private:
    HWND m_window;
    HWND m_last = nullptr;
};

} // namespace dovrina::win32
