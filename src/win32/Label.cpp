#include "win32/Label.h"

#include "win32/Accessibility.h"
#include "win32/Colours.h"
#include "win32/Dpi.h"
#include "win32/Fonts.h"
#include "win32/Text.h"

#include <utility>

namespace dovrina::win32 {

Label::Label(const form::layout::Control& design, POINT offset, HWND parent, int id, form::Label* model)
    : Control(design, offset)
    , m_model(model)
    , m_caption(widen(design.caption))
{
    const DWORD align = design.align == form::layout::Align::Centre ? SS_CENTER : SS_LEFTNOWORDWRAP;
    // WS_CLIPSIBLINGS: the fields, created before it, stay over it where they meet.
    create(L"STATIC", m_caption, align | SS_NOPREFIX | WS_CLIPSIBLINGS, 0, parent, id);
    m_background = CreateSolidBrush(colourOf(design.background));
    if (m_model)
        m_model->attach(this);
}

Label::~Label()
{
    if (m_model)
        m_model->attach(nullptr);
    if (m_background)
        DeleteObject(m_background);
}

void Label::showCaption(const std::string& caption)
{
    std::wstring shown = widen(caption);
    if (shown == m_caption)
        return;
    m_caption = std::move(shown);
    SetWindowTextW(m_hwnd, m_caption.c_str());
    fitWidth();
    announceValue();
}

HBRUSH Label::colours(HDC dc)
{
    SetTextColor(dc, colourOf(m_design.text));
    SetBkColor(dc, colourOf(m_design.background));
    return m_background;
}

void Label::place(unsigned dpi, const Fonts& fonts)
{
    Control::place(dpi, fonts);
    m_font = fonts.get(m_design.font);
    fitWidth();
}

void Label::setValueOf(HWND field, std::string description, Accessibility& accessibility)
{
    m_field = field;
    m_fieldDescription = std::move(description);
    m_accessibility = &accessibility;
    announceValue();
}

// Grows or shrinks to the right of the left edge; an empty caption keeps the
// width of one blank.
void Label::fitWidth()
{
    if (!m_design.autoSize || !m_font)
        return;
    const std::wstring shown = m_caption.empty() ? std::wstring(L" ") : m_caption;
    HDC dc = GetDC(m_hwnd);
    const HGDIOBJ old = SelectObject(dc, m_font);
    SIZE size {};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    RECT r {};
    GetWindowRect(m_hwnd, &r);
    SetWindowPos(
        m_hwnd, nullptr, 0, 0, size.cx, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Label::announceValue()
{
    if (!m_accessibility || m_design.unit.empty())
        return;
    const std::string value = narrow(m_caption);
    const std::string withUnit = value.empty() ? std::string() : value + " " + std::string(m_design.unit);
    m_accessibility->setName(m_hwnd, withUnit);
    m_accessibility->setDescription(
        m_field, withUnit.empty() ? m_fieldDescription : m_fieldDescription + "; " + withUnit);
}

} // namespace dovrina::win32
