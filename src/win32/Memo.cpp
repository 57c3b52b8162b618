#include "win32/Memo.h"

#include "win32/Colours.h"
#include "win32/Text.h"

namespace dovrina::win32 {

Memo::Memo(const form::layout::Control& design, POINT offset, HWND parent, int id, form::Memo& model)
    : Control(design, offset)
    , m_model(model)
{
    // ES_WANTRETURN: Enter breaks the line; Tab still leaves it.
    create(L"EDIT", {}, WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0, parent, id);
    // Binds typing and pasting, never WM_SETTEXT; 0 is the control's largest limit.
    SendMessageW(m_hwnd, EM_LIMITTEXT, static_cast<WPARAM>(m_model.maxLength()), 0);
    m_model.attach(this);
}

Memo::~Memo()
{
    m_model.attach(nullptr);
}

// The form builds the report line by line, each line a new text: only the last one is written.
void Memo::showText(const std::string& text)
{
    m_pendingText = widen(text);
    showLater();
}

void Memo::showPending()
{
    if (m_pendingText == windowText(m_hwnd))
        return;
    m_showing = true;
    SetWindowTextW(m_hwnd, m_pendingText.c_str()); // the limit does not bind WM_SETTEXT
    m_showing = false;
}

void Memo::enter()
{
    SetFocus(m_hwnd);
}

void Memo::selectAll()
{
    SendMessageW(m_hwnd, EM_SETSEL, 0, -1);
}

void Memo::notified(WORD code)
{
    if (code == EN_CHANGE && !m_showing)
        m_model.userChanged(narrow(windowText(m_hwnd)));
}

// A multi-line edit reached through the dialog keys closes its parent on
// Escape, as if it were a dialog: here that would close the calculator and lose
// the report. Escape does nothing in it.
std::optional<LRESULT> Memo::message(UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE)
        return 0;
    return std::nullopt;
}

HBRUSH Memo::colours(HDC dc)
{
    SetTextColor(dc, colourOf(m_design.text));
    SetBkColor(dc, colourOf(m_design.background));
    return GetSysColorBrush(COLOR_WINDOW);
}

} // namespace dovrina::win32
