/*
 * Answers the form's requests through Win32 calls and the namespace's own helpers, keeping no
 * state but the window they act on.
 */
#pragma once

#include "form/Peers.h"

#include <windows.h>

namespace dovrina::win32 {

// The desktop services the form asks for, on Windows.
class Desktop : public form::Desktop
{
public:
    void setWindow(HWND window) { m_window = window; }

    void showMessage(const std::string& text, const std::string& caption) override;
    void copyToClipboard(const std::string& text) override;
    std::string decimalSymbol() const override;
    form::Date today() const override;
    void closeWindow() override;
    bool shiftDown() const override;
    bool moveFocus(bool backward) override;

private:
    // Borrowed, never destroyed here; set it before closeWindow, which posts to it.
    HWND m_window = nullptr;
};

} // namespace dovrina::win32
