#pragma once

// What the program asks of a window's focus rectangles, seen through a message hook.

#include <windows.h>

#include <algorithm>
#include <vector>

// Whether the program asked a window to show its focus rectangles (WM_CHANGEUISTATE clearing
// UISF_HIDEFOCUS) while this lives: Windows hides them until a key is used, Wine always shows
// them, so the request is what can be seen here.
class FocusCueRequests
{
public:
    FocusCueRequests()
    {
        s_current = this;
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, record, nullptr, GetCurrentThreadId());
    }
    ~FocusCueRequests()
    {
        UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    FocusCueRequests(const FocusCueRequests&) = delete;
    FocusCueRequests& operator=(const FocusCueRequests&) = delete;

    bool hooked() const { return m_hook != nullptr; }
    // Asked of `window` since the last call.
    bool takeFor(HWND window)
    {
        const bool asked = std::find(m_asked.begin(), m_asked.end(), window) != m_asked.end();
        m_asked.clear();
        return asked;
    }

private:
    static LRESULT CALLBACK record(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && s_current && sent->message == WM_CHANGEUISTATE
            && LOWORD(sent->wParam) == UIS_CLEAR && (HIWORD(sent->wParam) & UISF_HIDEFOCUS))
            s_current->m_asked.push_back(sent->hwnd);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    inline static FocusCueRequests* s_current = nullptr;
    HHOOK m_hook = nullptr;
    std::vector<HWND> m_asked;
};
