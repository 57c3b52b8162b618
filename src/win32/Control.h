#pragma once

#include "form/Layout.h"
#include "win32/Accessibility.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string_view>

namespace dovrina::win32 {

class Fonts;
class Hints;

// A native child window standing for one control of the layout, placed by
// the layout's 96-dpi rectangle at the window's dpi. The window hands it the
// notifications and colour requests it sends its parent.
class Control
{
public:
    // `offset`: where the control's parent in the layout lies in the client
    // area (the box's options are the window's own children, so Tab and the
    // arrows walk them with the rest).
    Control(const form::layout::Control& design, POINT offset);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND hwnd() const { return m_hwnd; }
    const form::layout::Control& design() const { return m_design; }

    // WM_COMMAND from the control (EN_CHANGE, BN_CLICKED...).
    virtual void notified(WORD code);
    // WM_CTLCOLOR*: sets the colours of `dc` and returns the background brush;
    // null leaves them to Windows.
    virtual HBRUSH colours(HDC dc);
    // Puts it at its place and gives it its font, for `dpi`.
    virtual void place(unsigned dpi, const Fonts& fonts);
    // What a screen reader calls it, from its design: its accessible name (else
    // its caption) and description.
    void describe();
    // Its hint, from its design: its own, else what encloses it shows.
    void addHint(Hints& hints) const;

    // What a screen reader hears of it instead of what Windows would say.
    void setAccessibleName(std::string_view name) { m_accessible.setName(m_hwnd, name); }
    void setAccessibleDescription(std::string_view description)
    {
        m_accessible.setDescription(m_hwnd, description);
    }

protected:
    // Its role for a screen reader, where Windows' own would be wrong.
    void setAccessibleRole(long role) { m_accessible.setRole(role); }
    // Makes the native window; its messages go through message() first.
    void create(
        const wchar_t* windowClass, std::wstring_view text, DWORD style, DWORD exStyle, HWND parent, int id);
    virtual std::optional<LRESULT> message(UINT msg, WPARAM wParam, LPARAM lParam);
    // Puts off showPending() until the control's next message, or at the
    // latest until the loop reaches the one this posts: one cascade of the
    // form may rewrite the same control several times, and under Wine each
    // native write costs milliseconds where only the last one is ever seen.
    void showLater();
    // Writes to the native window what showLater() put off.
    virtual void showPending();
    // WM_CHAR through a key handler, as a Windows-1252 character: dropped when
    // the handler clears it, passed on (changed if it changed it) otherwise.
    std::optional<LRESULT> filterChar(WPARAM wParam, LPARAM lParam, const std::function<bool(char&)>& typed);

    // Its place in the client area at 96 dpi.
    form::layout::Rect rect() const;

    const form::layout::Control& m_design;
    POINT m_offset;
    HWND m_hwnd = nullptr;
    unsigned m_dpi = 96;

private:
    // The native class's own handling of a message.
    LRESULT native(UINT msg, WPARAM wParam, LPARAM lParam);

    Accessible m_accessible;
    bool m_pending = false; // showPending() is owed
    bool m_closing = false; // in the destructor: messages go to the native class alone
    // The native class's procedure. Replaced directly, not through SetWindowSubclass: under Wine
    // that reads a window property from the server twice for each message, which is most of what a
    // keystroke costs.
    WNDPROC m_nativeProc = nullptr;

    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

} // namespace dovrina::win32
