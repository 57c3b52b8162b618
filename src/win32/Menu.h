#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

namespace dovrina::win32 {

// The menu bar and its shortcuts, made from the layout's menu. A command's
// id is kFirstCommand plus its row in the layout's menu.
class Menu
{
public:
    static constexpr WORD kFirstCommand = 1000;

    Menu();
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    HMENU bar() const { return m_bar; }
    HACCEL accelerators() const { return m_accelerators; }
    // The layout's name of the command with `id` ("copia1"), or empty.
    static std::string_view command(WORD id);

private:
    HMENU m_bar = nullptr;
    HACCEL m_accelerators = nullptr;
};

// A shortcut as the layouts write it ("F8", "Ctrl+C", "Esc") as an accelerator for `id`.
std::optional<ACCEL> accelerator(std::string_view shortcut, WORD id);
// Whether `msg` is the key press of `shortcut`, with Ctrl, Shift and Alt held
// exactly as it asks, as an accelerator table reads it.
bool isPress(const MSG& msg, const ACCEL& shortcut);

} // namespace dovrina::win32
