#include "win32/Edit.h"

#include "win32/Dpi.h"
#include "win32/Text.h"

namespace dovrina::win32 {

Edit::Edit(const form::layout::Control& design, POINT offset, HWND parent, int id, form::Edit& model)
    : Control(design, offset)
    , m_model(model)
{
    create(L"EDIT", {}, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, id);
    if (m_model.maxLength() > 0)
        SendMessageW(m_hwnd, EM_LIMITTEXT, static_cast<WPARAM>(m_model.maxLength()), 0);
    m_model.attach(this);
}

Edit::~Edit()
{
    m_model.attach(nullptr);
}

void Edit::showText(const std::string& text)
{
    const std::wstring shown = widen(text);
    if (shown == windowText(m_hwnd))
        return; // a rewrite would move the caret and drop the selection
    m_showing = true;
    SetWindowTextW(m_hwnd, shown.c_str());
    m_showing = false;
}

void Edit::enter()
{
    SetFocus(m_hwnd);
    SendMessageW(m_hwnd, EM_SETSEL, 0, -1); // also when the focus was here already
}

void Edit::notified(WORD code)
{
    if (code == EN_CHANGE && !m_showing)
        m_model.userChanged(narrow(windowText(m_hwnd)));
}

void Edit::place(unsigned dpi, const Fonts& fonts)
{
    Control::place(dpi, fonts);
    // A new font brings the font's own margins, too wide for three bold digits in 41 px.
    const int margin = scaled(1, dpi);
    SendMessageW(m_hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
}

std::optional<LRESULT> Edit::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHAR)
        return filterChar(wParam, lParam, [this](char& key) { return m_model.userTyped(key); });
    return std::nullopt;
}

} // namespace dovrina::win32
