#include "win32/MessageBox.h"

#include "win32/Text.h"

#include <windows.h>

#include <utility>

namespace dovrina::win32 {

namespace {

void realMessageBox(const std::string& text, const std::string& caption, MessageIcon icon)
{
    // Owned by the active window, so the calculator is disabled while the box is up
    // and takes the focus back where it was when the box closes.
    const UINT style = MB_OK | (icon == MessageIcon::Error ? MB_ICONERROR : 0u);
    MessageBoxW(GetActiveWindow(), widen(text).c_str(), widen(caption).c_str(), style);
}

MessageBoxFunction& currentFunction()
{
    static MessageBoxFunction function = realMessageBox;
    return function;
}

} // namespace

void showMessage(const std::string& text, const std::string& caption, MessageIcon icon)
{
    // A copy, so a box that swaps the function while it is open stays safe.
    const MessageBoxFunction function = currentFunction();
    function(text, caption, icon);
}

MessageBoxFunction setMessageBoxFunction(MessageBoxFunction function)
{
    if (!function)
        function = realMessageBox; // an empty function brings the real box back
    return std::exchange(currentFunction(), std::move(function));
}

} // namespace dovrina::win32
