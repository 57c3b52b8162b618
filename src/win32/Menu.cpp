/*
 * Builds the menu bar and its accelerator table from the rows of the layout's menu, and turns a
 * command id back into a row's name. The constructor and command() share one numbering,
 * kFirstCommand plus the row, so both must see the same rows in the same order. accelerator()
 * parses the shortcuts for the table; isPress() tests a single message against one such entry,
 * without the table.
 */
#include "win32/Menu.h"

#include "form/Layout.h"
#include "win32/Text.h"

#include <charconv>
#include <map>
#include <string>
#include <vector>

namespace dovrina::win32 {

namespace layout = form::layout;

std::optional<ACCEL> accelerator(std::string_view shortcut, WORD id)
{
    BYTE flags = FVIRTKEY;
    constexpr std::string_view ctrl = "Ctrl+";
    if (shortcut.starts_with(ctrl)) {
        flags |= FCONTROL;
        shortcut.remove_prefix(ctrl.size());
    }
    if (shortcut == "Esc")
        return ACCEL { flags, VK_ESCAPE, id };
    if (shortcut.size() == 1 && shortcut[0] >= 'A' && shortcut[0] <= 'Z')
        return ACCEL { flags, static_cast<WORD>(shortcut[0]), id };
    // A lone "F" was already taken as a letter above. "F12" gives n = 12 and so VK_F1 + 11; "F25"
    // and "F1x" give no accelerator.
    if (shortcut.size() >= 2 && shortcut[0] == 'F') {
        int n = 0;
        const auto [end, error] = std::from_chars(shortcut.data() + 1, shortcut.data() + shortcut.size(), n);
        if (error == std::errc() && end == shortcut.data() + shortcut.size() && n >= 1 && n <= 24)
            return ACCEL { flags, static_cast<WORD>(VK_F1 + n - 1), id };
    }
    return std::nullopt;
}

bool isPress(const MSG& msg, const ACCEL& shortcut)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != shortcut.key)
        return false;
    // GetKeyState sets the high bit, hence a negative value, while the key is down; the toggle bit
    // is ignored.
    const auto held = [](int key) { return GetKeyState(key) < 0; };
    return held(VK_CONTROL) == ((shortcut.fVirt & FCONTROL) != 0)
        && held(VK_SHIFT) == ((shortcut.fVirt & FSHIFT) != 0)
        && held(VK_MENU) == ((shortcut.fVirt & FALT) != 0);
}

Menu::Menu()
{
    m_bar = CreateMenu();
    std::map<std::string_view, HMENU> popups;
    std::vector<ACCEL> accelerators;
    const auto items = layout::menu();
    for (std::size_t row = 0; row < items.size(); ++row) {
        const layout::MenuItem& item = items[row];
        // A row without a parent becomes a popup on the bar. It must come before its own commands:
        // popups.at() below throws for a parent not yet seen.
        if (item.parent.empty()) {
            HMENU popup = CreatePopupMenu();
            AppendMenuW(
                m_bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), widen(item.caption).c_str());
            popups[item.name] = popup;
            continue;
        }
        const WORD id = static_cast<WORD>(kFirstCommand + row);
        // The shortcut's name shows at the right of the caption.
        std::string text(item.caption);
        if (!item.shortcut.empty())
            text += "\t" + std::string(item.shortcut);
        AppendMenuW(popups.at(item.parent), MF_STRING, id, widen(text).c_str());
        if (const auto accel = accelerator(item.shortcut, id))
            accelerators.push_back(*accel);
    }
    m_accelerators = CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size()));
}

Menu::~Menu()
{
    if (m_accelerators)
        DestroyAcceleratorTable(m_accelerators);
    // A window destroys its menu with itself; one still alive is ours to free.
    if (m_bar && IsMenu(m_bar))
        DestroyMenu(m_bar);
}

std::string_view Menu::command(WORD id)
{
    const auto items = layout::menu();
    // With 5 rows, ids 1000 to 1004 pass. Popup rows count too, though no command carries their
    // id.
    if (id < kFirstCommand || id - kFirstCommand >= static_cast<int>(items.size()))
        return {};
    return items[id - kFirstCommand].name;
}

} // namespace dovrina::win32
