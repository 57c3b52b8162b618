#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace dovrina::win32 {

// The hints shown when the pointer rests on the window: one common-controls
// tooltip, with each control (and the window's own client area, for the gaps
// between them) a tool showing the text the layout gives it. The window's
// message loop hands it the tools' mouse messages (relay()); it follows the
// tools when they move or the window scrolls.
class Hints
{
public:
    explicit Hints(HWND window);
    ~Hints();
    Hints(const Hints&) = delete;
    Hints& operator=(const Hints&) = delete;

    HWND tooltip() const { return m_tooltip; }
    // `control` (a child of the window, or the window itself) shows `text`.
    void add(HWND control, std::string_view text);
    // The same for a control that may be greyed: a disabled child gets no mouse messages, the
    // window under it does, so the window's area under the control shows `text` too.
    // follow() keeps that area on the control once it moved.
    void addGreyable(HWND control, std::string_view text);
    void follow(HWND control) const;
    // What `control` shows from now on.
    void setText(HWND control, std::string_view text) const;
    // A message taken from the queue for the window or one of its children:
    // the pointer's moves and clicks show and hide the hints.
    void relay(const MSG& msg) const;

    // What the tooltip shows over `control`; empty when it is no tool.
    std::wstring textOver(HWND control) const;

private:
    HWND m_window;
    HWND m_tooltip = nullptr;
};

} // namespace dovrina::win32
