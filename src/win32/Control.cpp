/*
 * Wraps a native child window and routes its messages through the C++ object. create() makes the
 * window, stores the object in GWLP_USERDATA and swaps in subclassProc(), which first writes any
 * state put off, then offers the message to the accessibility object, to message() and last to the
 * native procedure. place() must follow create(), which gives the window no size. Object and
 * window may go in either order: the destructor destroys a window still there, and WM_NCDESTROY
 * cuts the link when the window goes first.
 */
#include "win32/Control.h"

#include "win32/Dpi.h"
#include "win32/Errors.h"
#include "win32/Fonts.h"
#include "win32/Hints.h"
#include "win32/Text.h"
#include "win32/TypedChar.h"

#include <commctrl.h>

namespace dovrina::win32 {

namespace {

// Posted to a control that owes a write; private to our subclass, so it never reaches the native class.
constexpr UINT kShowPending = WM_APP + 1;

} // namespace

Control::Control(const form::layout::Control& design, POINT offset)
    : m_design(design)
    , m_offset(offset)
{ }

Control::~Control()
{
    // The derived part is already gone here, so the messages DestroyWindow sends must not reach
    // message() or showPending().
    if (m_hwnd) {
        m_closing = true;
        DestroyWindow(m_hwnd);
    }
}

void Control::notified(WORD) { }

HBRUSH Control::colours(HDC)
{
    return nullptr;
}

form::layout::Rect Control::rect() const
{
    // A design left of 8 with an offset of 100 gives 108.
    form::layout::Rect r = m_design.rect;
    r.left += m_offset.x;
    r.top += m_offset.y;
    return r;
}

void Control::place(unsigned dpi, const Fonts& fonts)
{
    m_dpi = dpi;
    const RECT r = scaled(rect(), dpi);
    SetWindowPos(
        m_hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.get(m_design.font)), TRUE);
}

void Control::describe()
{
    const std::string_view name
        = m_design.accessibleName.empty() ? m_design.caption : m_design.accessibleName;
    // An empty text would be heard as no name at all, so it is not set and Windows' own stays.
    if (!name.empty())
        setAccessibleName(name);
    if (!m_design.accessibleDescription.empty())
        setAccessibleDescription(m_design.accessibleDescription);
}

void Control::addHint(Hints& hints) const
{
    hints.add(m_hwnd, form::layout::hintShownOver(m_design));
}

void Control::create(
    const wchar_t* windowClass, std::wstring_view text, DWORD style, DWORD exStyle, HWND parent, int id)
{
    const std::wstring caption(text);
    m_hwnd = CreateWindowExW(exStyle, windowClass, caption.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // The tooltip later subclasses it too, through comctl32, and calls this procedure in turn.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Swapped in after GWLP_USERDATA is set, so subclassProc() finds the object from its first
    // message; those sent during CreateWindowExW went to the native class alone.
    m_nativeProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::subclassProc)));
}

std::optional<LRESULT> Control::message(UINT, WPARAM, LPARAM)
{
    return std::nullopt;
}

void Control::showLater()
{
    // One posted message serves all the calls made until subclassProc() clears the flag.
    if (m_pending)
        return;
    m_pending = true;
    PostMessageW(m_hwnd, kShowPending, 0, 0);
}

void Control::showPending() { }

std::optional<LRESULT> Control::filterChar(
    WPARAM wParam, LPARAM lParam, const std::function<bool(char&)>& typed)
{
    const char before = toWindows1252(static_cast<wchar_t>(wParam));
    char key = before;
    if (!typed(key))
        return 0;
    // An unchanged character goes on with its original wParam; a changed one goes straight to the
    // native class, so the handler does not see it twice.
    if (key == before)
        return std::nullopt;
    return native(WM_CHAR, fromWindows1252(key), lParam);
}

LRESULT Control::native(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(m_nativeProc, m_hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK Control::subclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* control = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!control) // past WM_NCDESTROY
        return CallWindowProcW(
            reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC)), hwnd, msg, wParam, lParam);
    if (control->m_closing)
        return CallWindowProcW(control->m_nativeProc, hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        const WNDPROC nativeProc = control->m_nativeProc;
        control->m_hwnd = nullptr;
        // The object may outlive its window (the parent destroyed first): nothing reaches it from now on.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return CallWindowProcW(nativeProc, hwnd, msg, wParam, lParam);
    }
    // Whatever reads or changes the control, a screen reader included, finds the form's last write in it.
    if (control->m_pending) {
        // Cleared before the call: what showPending() sends to this window comes back through here
        // and would otherwise start it again.
        control->m_pending = false;
        guarded([control] { control->showPending(); });
    }
    if (msg == kShowPending)
        return 0;
    std::optional<LRESULT> result = control->m_accessible.handle(hwnd, msg, wParam, lParam);
    if (!result)
        guarded([&] { result = control->message(msg, wParam, lParam); });
    return result ? *result : CallWindowProcW(control->m_nativeProc, hwnd, msg, wParam, lParam);
}

} // namespace dovrina::win32
