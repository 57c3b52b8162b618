#include "win32/Label.h"

#include "win32/Colours.h"
#include "win32/ColumnText.h"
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
    // SS_NOTIFY: the pointer stops here instead of passing to the window, so its own hint shows.
    create(L"STATIC", m_caption, align | SS_NOPREFIX | SS_NOTIFY | WS_CLIPSIBLINGS, 0, parent, id);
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
    if (!hasColumns(m_caption))
        m_words.clear();
    // A screen reader hears each value at once; the window shows the last of a cascade.
    announceValue();
    showLater();
}

// A value label may change twice in one cascade and end as wide as before: then it is not moved at all.
void Label::showPending()
{
    if (m_caption != windowText(m_hwnd)) {
        // Painted once, at its new width: a STATIC paints itself on WM_SETTEXT, at its old width.
        // The text is set as the STATIC would set it, without that paint: WM_SETREDRAW around it
        // cost two style changes, each a few round trips to Wine's server.
        DefWindowProcW(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_caption.c_str()));
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    fitWidth();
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
    m_words.clear();
    if (dpi != 96 && hasColumns(m_caption)) {
        Fonts at96;
        at96.create(96);
        m_words = placeWords(m_caption, at96.get(m_design.font), dpi);
    }
    fitWidth();
}

// Columns of words are painted word by word at their places; anything else
// the control paints itself.
std::optional<LRESULT> Label::message(UINT msg, WPARAM, LPARAM)
{
    if (msg != WM_PAINT || m_words.empty())
        return std::nullopt;
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT all {};
    GetClientRect(m_hwnd, &all);
    FillRect(dc, &all, m_background);
    const HGDIOBJ old = SelectObject(dc, m_font);
    SetTextColor(dc, colourOf(m_design.text));
    SetBkMode(dc, TRANSPARENT);
    for (const PlacedWord& word : m_words)
        TextOutW(dc, word.left, 0, word.text.c_str(), static_cast<int>(word.text.size()));
    SelectObject(dc, old);
    EndPaint(m_hwnd, &ps);
    return 0;
}

void Label::setValueOf(Control& field, std::string description)
{
    m_field = &field;
    m_fieldDescription = std::move(description);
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
    if (m_words.empty()) {
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    } else {
        const PlacedWord& last = m_words.back();
        GetTextExtentPoint32W(dc, last.text.c_str(), static_cast<int>(last.text.size()), &size);
        size.cx += last.left;
    }
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    RECT r {};
    GetWindowRect(m_hwnd, &r);
    // A new caption of the same width is already to be painted (showPending()).
    if (size.cx == r.right - r.left && m_words.empty())
        return;
    SetWindowPos(
        m_hwnd, nullptr, 0, 0, size.cx, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Label::announceValue()
{
    if (!m_field || m_design.unit.empty())
        return;
    // The value as shown, with its decimal symbol; no value, no name.
    const std::string value = narrow(m_caption);
    const std::string withUnit = value.empty() ? std::string() : value + " " + std::string(m_design.unit);
    setAccessibleName(withUnit);
    m_field->setAccessibleDescription(
        withUnit.empty() ? m_fieldDescription : m_fieldDescription + "; " + withUnit);
}

} // namespace dovrina::win32
