#include "win32/Control.h"

#include "win32/Dpi.h"
#include "win32/Errors.h"
#include "win32/Fonts.h"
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
    if (m_hwnd) {
        RemoveWindowSubclass(m_hwnd, subclassProc, 0);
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

void Control::create(
    const wchar_t* windowClass, std::wstring_view text, DWORD style, DWORD exStyle, HWND parent, int id)
{
    const std::wstring caption(text);
    m_hwnd = CreateWindowExW(exStyle, windowClass, caption.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SetWindowSubclass(m_hwnd, subclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

std::optional<LRESULT> Control::message(UINT, WPARAM, LPARAM)
{
    return std::nullopt;
}

void Control::showLater()
{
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
    if (key == before)
        return std::nullopt;
    return DefSubclassProc(m_hwnd, WM_CHAR, fromWindows1252(key), lParam);
}

LRESULT CALLBACK Control::subclassProc(
    HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    auto* control = reinterpret_cast<Control*>(self);
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, subclassProc, 0);
        control->m_hwnd = nullptr;
        return DefSubclassProc(hwnd, msg, wParam, lParam);
    }
    // Whatever reads or changes the control, even a screen reader's question, finds the form's last write in
    // it.
    if (control->m_pending) {
        control->m_pending = false;
        guarded([control] { control->showPending(); });
    }
    if (msg == kShowPending)
        return 0;
    std::optional<LRESULT> result;
    if (msg == WM_GETOBJECT)
        guarded([&] { result = control->m_accessible.answer(hwnd, wParam, lParam); });
    else
        guarded([&] { result = control->message(msg, wParam, lParam); });
    return result ? *result : DefSubclassProc(hwnd, msg, wParam, lParam);
}

} // namespace dovrina::win32
