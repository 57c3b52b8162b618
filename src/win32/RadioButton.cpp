#include "win32/RadioButton.h"

#include "win32/Text.h"

namespace dovrina::win32 {

RadioButton::RadioButton(const form::layout::Control& design, POINT offset, HWND parent, int id,
    bool firstInGroup, form::RadioButton& model)
    : Control(design, offset)
    , m_model(model)
{
    // No WS_TABSTOP of its own: BM_SETCHECK gives it to the checked button only.
    create(
        L"BUTTON", widen(design.caption), BS_AUTORADIOBUTTON | (firstInGroup ? WS_GROUP : 0), 0, parent, id);
    m_model.attach(this);
}

RadioButton::~RadioButton()
{
    m_model.attach(nullptr);
}

void RadioButton::showChecked(bool checked)
{
    SendMessageW(m_hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void RadioButton::notified(WORD code)
{
    // The button that lost its check reports nothing; the form unchecks it too.
    if (code == BN_CLICKED && SendMessageW(m_hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
        m_model.userChecked();
}

std::optional<LRESULT> RadioButton::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHAR)
        return filterChar(wParam, lParam, [this](char& key) { return m_model.userTyped(key); });
    return std::nullopt;
}

} // namespace dovrina::win32
