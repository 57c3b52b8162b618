#include "win32/Hints.h"

#include "win32/Text.h"

#include <commctrl.h>

#include <array>

namespace dovrina::win32 {

namespace {

TTTOOLINFOW toolFor(HWND window, HWND control)
{
    TTTOOLINFOW tool {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

// The window's area under `control`: a tool of the window known by the control's id, which
// is no window handle (those lie above 0xFFFF).
TTTOOLINFOW areaUnder(HWND window, HWND control)
{
    TTTOOLINFOW tool {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = window;
    tool.uId = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    GetWindowRect(control, &tool.rect);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&tool.rect), 2);
    return tool;
}

} // namespace

Hints::Hints(HWND window)
    : m_window(window)
{
    const INITCOMMONCONTROLSEX classes { sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES };
    InitCommonControlsEx(&classes);
    // Without TTS_ALWAYSTIP, hints show only while the window is active, as in
    // any other program. TTS_NOPREFIX: a hint's "&" would be no accelerator.
    m_tooltip
        = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, CW_USEDEFAULT,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, GetModuleHandleW(nullptr), nullptr);
}

Hints::~Hints()
{
    if (m_tooltip)
        DestroyWindow(m_tooltip);
}

void Hints::add(HWND control, std::string_view text)
{
    if (!m_tooltip || !control)
        return;
    std::wstring shown = widen(text);
    TTTOOLINFOW tool = toolFor(m_window, control);
    // Not TTF_SUBCLASS: under Wine its subclass reads a window property from the server for every
    // message the control gets, which made a keystroke several times dearer. relay() does its work.
    tool.uFlags = TTF_IDISHWND;
    tool.lpszText = shown.data(); // copied by the tooltip
    SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Hints::addGreyable(HWND control, std::string_view text)
{
    add(control, text);
    if (!m_tooltip || !control)
        return;
    std::wstring shown = widen(text);
    TTTOOLINFOW tool = areaUnder(m_window, control);
    tool.lpszText = shown.data();
    SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Hints::follow(HWND control) const
{
    if (!m_tooltip || !control)
        return;
    TTTOOLINFOW tool = areaUnder(m_window, control);
    SendMessageW(m_tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Hints::setText(HWND control, std::string_view text) const
{
    if (!m_tooltip || !control)
        return;
    std::wstring shown = widen(text);
    // The control's own tool, and the area under it where there is one (else nothing happens).
    for (TTTOOLINFOW tool : { toolFor(m_window, control), areaUnder(m_window, control) }) {
        tool.lpszText = shown.data();
        SendMessageW(m_tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void Hints::relay(const MSG& msg) const
{
    switch (msg.message) {
    // The messages the tooltip's own subclass would pass it.
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        if (m_tooltip)
            SendMessageW(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        break;
    default:
        break;
    }
}

std::wstring Hints::textOver(HWND control) const
{
    if (!m_tooltip)
        return {};
    // Hints are one short line; the buffer bounds what TTM_GETTEXT may write.
    std::array<wchar_t, 256> buffer {};
    TTTOOLINFOW tool = toolFor(m_window, control);
    tool.lpszText = buffer.data();
    SendMessageW(m_tooltip, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
    return buffer.data();
}

} // namespace dovrina::win32
