/*
 * Draws one line of text in a window of its own and keeps its accessible name in step. When the
 * text changes while shown, setText marks the label and invalidates its area of the parent; the
 * parent's paint then calls paintOver, which draws the label there from an offscreen bitmap. The
 * label's own WM_PAINT goes through the same paint routine. place supplies the font, so it comes
 * before any painting.
 */
#include "win32/GoalsLabel.h"

#include "win32/Dpi.h"
#include "win32/Fonts.h"
#include "win32/Text.h"
#include "win32/WindowClass.h"

#include <oleacc.h>

#include <utility>

namespace dovrina::win32 {

namespace layout = form::layout;

namespace {

// Windows' default handling is all the class does: the control paints it all.
constexpr wchar_t kClassName[] = L"DovrinaGoalsText";

} // namespace

GoalsLabel::GoalsLabel(const layout::Control& design, HWND parent, int id, POINT offset)
    : Control(design, { -offset.x, -offset.y })
    , m_text(widen(design.caption))
    , m_parent(parent)
{
    registerWindowClass(kClassName, DefWindowProcW, nullptr);
    setAccessibleRole(ROLE_SYSTEM_STATICTEXT);
    create(kClassName, m_text, 0, 0, parent, id);
}

bool GoalsLabel::write(std::string_view text)
{
    std::wstring shown = widen(text);
    if (shown == m_text)
        return false;
    m_text = std::move(shown);
    // The window's own text too: a screen reader that asks no object reads that.
    SetWindowTextW(m_hwnd, m_text.c_str());
    // A name given by setHeardName outranks the text and stays when the text changes.
    if (m_heardName.empty())
        setAccessibleName(text);
    return true;
}

void GoalsLabel::setText(std::string_view text)
{
    if (!write(text))
        return;
    // Hidden, it paints itself when shown. Shown, the goals window paints it with the rows'
    // changes, in one paint (paintOver).
    if (!(GetWindowLongW(m_hwnd, GWL_STYLE) & WS_VISIBLE))
        return;
    m_changed = true;
    const RECT r = scaled(rect(), m_dpi);
    // RDW_NOCHILDREN leaves the label's own window out. Nothing is painted yet, so several changed
    // labels can share the parent's next WM_PAINT.
    RedrawWindow(m_parent, &r, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
}

void GoalsLabel::paintOver(HDC parentDc, const RECT& update)
{
    if (!m_changed)
        return;
    m_changed = false;
    const RECT r = scaled(rect(), m_dpi);
    RECT common {};
    if (!(GetWindowLongW(m_hwnd, GWL_STYLE) & WS_VISIBLE) || !IntersectRect(&common, &update, &r))
        return;
    // The bitmap starts at 0,0 like the label's client area, so paint needs no shift; only the
    // copy moves to r.
    HDC memory = m_offscreen.dc(parentDc, { r.right - r.left, r.bottom - r.top });
    paint(memory);
    BitBlt(parentDc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCCOPY);
}

void GoalsLabel::setHeardName(std::string_view name)
{
    if (name == m_heardName)
        return;
    m_heardName = std::string(name);
    // An empty name brings the shown text back as the accessible name.
    setAccessibleName(m_heardName.empty() ? narrow(m_text) : m_heardName);
}

void GoalsLabel::place(unsigned dpi, const Fonts& fonts)
{
    Control::place(dpi, fonts);
    m_font = fonts.get(m_design.font);
    m_offscreen.drop();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void GoalsLabel::paint(HDC dc) const
{
    RECT client {};
    GetClientRect(m_hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ oldFont = SelectObject(dc, m_font);
    const UINT align = m_design.align == layout::Align::Right ? DT_RIGHT
        : m_design.align == layout::Align::Centre             ? DT_CENTER
                                                              : DT_LEFT;
    // DT_NOPREFIX draws an ampersand as it is instead of underlining the next letter.
    DrawTextW(dc, m_text.data(), static_cast<int>(m_text.size()), &client,
        align | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    // A font still selected in a DC cannot be deleted, and Fonts deletes its fonts when it makes
    // new ones.
    SelectObject(dc, oldFont);
}

std::optional<LRESULT> GoalsLabel::message(UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    // paint fills the whole client area itself, so an erase first would only flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        m_offscreen.paintWindow(m_hwnd, msg, wParam, [this](HDC dc, const RECT&) { paint(dc); });
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace dovrina::win32
