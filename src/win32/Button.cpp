#include "win32/Button.h"

#include "win32/Text.h"

namespace dovrina::win32 {

Button::Button(
    const form::layout::Control& design, POINT offset, HWND parent, int id, const form::Button& model)
    : Control(design, offset)
    , m_model(model)
{
    // Each button a group of its own, so the arrows do not walk from one to the next.
    create(L"BUTTON", widen(design.caption), BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, parent, id);
}

void Button::notified(WORD code)
{
    if (code == BN_CLICKED)
        m_model.userClicked();
}

} // namespace dovrina::win32
