/*
 * Binds a native auto check box to its form model both ways: clicks are read back and sent to the
 * model, whose own writes arrive through showChecked().
 */
#include "win32/CheckBox.h"

#include "win32/Text.h"

namespace dovrina::win32 {

CheckBox::CheckBox(const form::layout::Control& design, POINT offset, HWND parent, int id, bool firstInGroup,
    form::CheckBox& model)
    : Control(design, offset)
    , m_model(model)
{
    create(L"BUTTON", widen(design.caption), BS_AUTOCHECKBOX | WS_TABSTOP | (firstInGroup ? WS_GROUP : 0), 0,
        parent, id);
    // Comes after create(), since showChecked() needs m_hwnd.
    m_model.attach(this);
}

CheckBox::~CheckBox()
{
    m_model.attach(nullptr);
}

// BM_SETCHECK notifies nothing: no echo to guard against.
void CheckBox::showChecked(bool checked)
{
    SendMessageW(m_hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::notified(WORD code)
{
    // The box has already ticked itself when BN_CLICKED arrives, so the state read is the new one.
    if (code == BN_CLICKED)
        m_model.userToggled(SendMessageW(m_hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED);
}

std::optional<LRESULT> CheckBox::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHAR)
        return filterChar(wParam, lParam, [this](char& key) { return m_model.userTyped(key); });
    return std::nullopt;
}

} // namespace dovrina::win32
