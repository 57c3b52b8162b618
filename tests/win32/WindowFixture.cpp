/*
 * Drives a real window from the test's own thread and reads back what it shows. Keys and mouse
 * moves go in through SendInput, so they arrive as queued messages and take effect only once
 * pump() has run; the key helpers, clickAt and the tooltip wait therefore call it themselves,
 * while movePointer and typeChar leave it to the caller. The message box hook is global state,
 * replaced for the fixture's lifetime and put back at its end.
 */
#include "WindowFixture.h"

#include "win32/Text.h"

#include <commctrl.h>

#include <iterator>

using dovrina::win32::narrow;
using dovrina::win32::windowText;

WindowFixture::WindowFixture()
{
    // Hooked before the window is shown, so a box raised from then on is recorded instead of
    // waiting for a click.
    m_previousBox = dovrina::win32::setMessageBoxFunction(
        [this](const std::string& text, const std::string& caption, dovrina::win32::MessageIcon) {
            m_boxes.push_back({ text, caption });
        });
    m_window.show(SW_SHOWNORMAL);
    // Without a window manager (Xvfb) nothing else makes it the foreground window.
    SetForegroundWindow(m_window.hwnd());
    pump();
}

WindowFixture::~WindowFixture()
{
    dovrina::win32::setMessageBoxFunction(m_previousBox);
}

void WindowFixture::pump()
{
    // Input may arrive a little late, so one empty queue is not the end: five empty rounds in a
    // row, about 50 ms, are. A single message starts the count again.
    int quiet = 0;
    while (quiet < 5) {
        MSG msg {};
        bool any = false;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            // What translate() takes is already handled; dispatching it too would handle it twice.
            if (!m_window.translate(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        quiet = any ? 0 : quiet + 1;
        Sleep(10);
    }
}

namespace {

INPUT key(WORD virtualKey, bool up)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

} // namespace

void WindowFixture::press(std::initializer_list<WORD> virtualKeys)
{
    std::vector<INPUT> inputs;
    for (const WORD vk : virtualKeys) {
        inputs.push_back(key(vk, false));
        inputs.push_back(key(vk, true));
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    pump();
}

void WindowFixture::pressWithCtrl(WORD virtualKey)
{
    // Ctrl goes down first and up last; left down, it would turn later keys into shortcuts.
    INPUT inputs[]
        = { key(VK_CONTROL, false), key(virtualKey, false), key(virtualKey, true), key(VK_CONTROL, true) };
    SendInput(4, inputs, sizeof(INPUT));
    pump();
}

// All sent at once: keys after an Enter wait in the queue while it is handled.
void WindowFixture::typeKeys(std::string_view digitsAndEnters)
{
    std::vector<INPUT> inputs;
    for (const char c : digitsAndEnters) {
        // Digits are their own virtual key codes ('7' is 0x37). Other characters need not be: '.'
        // is 0x2E, which is VK_DELETE.
        const WORD vk = c == '\r' ? VK_RETURN : static_cast<WORD>(c);
        inputs.push_back(key(vk, false));
        inputs.push_back(key(vk, true));
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    pump();
}

void WindowFixture::typeFields(const Patient& patient)
{
    std::string keys;
    for (const std::string_view field : patient.fields)
        keys += std::string(field) + "\r";
    typeKeys(keys);
}

std::string shown(HWND control)
{
    return narrow(windowText(control));
}

void typeChar(HWND control, wchar_t character)
{
    SendMessageW(control, WM_CHAR, character, 1);
}

void movePointer(POINT at)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input {};
    input.type = INPUT_MOUSE;
    // Absolute moves run from 0 to 65535 across the screen: 1024 pixels wide, x 1023 gives 65535.
    input.mi.dx = MulDiv(at.x, 65535, width - 1);
    input.mi.dy = MulDiv(at.y, 65535, height - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(INPUT));
}

void clickAt(WindowFixture& f, POINT at)
{
    // The button events carry no position and act where the pointer is, so the move comes first.
    movePointer(at);
    INPUT inputs[2] {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
    f.pump();
}

POINT centreOf(HWND control)
{
    RECT r {};
    GetWindowRect(control, &r);
    return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

std::string tooltipShownAfterRestingOn(WindowFixture& f, HWND tooltip, POINT at)
{
    // A hint still up from before would end the wait below at once.
    SendMessageW(tooltip, TTM_POP, 0, 0);
    // One pixel aside first, so that reaching `at` is a real move even if the pointer already lay
    // there.
    movePointer({ at.x + 1, at.y });
    f.pump();
    movePointer(at);
    // Each pump() takes at least 50 ms, so a hint that never shows costs 15 seconds or more.
    for (int i = 0; i < 300 && !IsWindowVisible(tooltip); ++i)
        f.pump();
    if (!IsWindowVisible(tooltip))
        return {};
    TTTOOLINFOW tool {};
    tool.cbSize = sizeof(tool);
    if (!SendMessageW(tooltip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool)))
        return {};
    // Hints are one short line; the buffer bounds what TTM_GETTEXT may write.
    wchar_t text[256] = {};
    tool.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return narrow(text);
}
