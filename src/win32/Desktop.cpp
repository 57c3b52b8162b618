#include "win32/Desktop.h"

#include "win32/Clipboard.h"
#include "win32/Focus.h"
#include "win32/MessageBox.h"
#include "win32/Regional.h"

namespace dovrina::win32 {

void Desktop::showMessage(const std::string& text, const std::string& caption)
{
    win32::showMessage(text, caption);
}

void Desktop::copyToClipboard(const std::string& text)
{
    copyText(m_window, text); // a held clipboard fails in silence
}

std::string Desktop::decimalSymbol() const
{
    return win32::decimalSymbol();
}

form::Date Desktop::today() const
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return { now.wYear, now.wMonth, now.wDay };
}

// Posted: the command that asks may run inside a control's own notification,
// and the window goes once that is over.
void Desktop::closeWindow()
{
    PostMessageW(m_window, WM_CLOSE, 0, 0);
}

bool Desktop::shiftDown() const
{
    return GetKeyState(VK_SHIFT) < 0;
}

bool Desktop::moveFocus(bool backward)
{
    // Within the window the focus is in: the calculator, or a side window with fields of its own.
    const HWND focused = GetFocus();
    return tabFrom(focused ? GetAncestor(focused, GA_ROOT) : m_window, backward);
}

} // namespace dovrina::win32
