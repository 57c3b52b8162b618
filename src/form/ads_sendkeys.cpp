#include "form/ads_sendkeys.h"

#include "form/Peers.h"

#include <stdexcept>

namespace {

dovrina::form::KeyboardInput* keyboardInput = nullptr;

} // namespace

void setKeyboardInput(dovrina::form::KeyboardInput* input)
{
    keyboardInput = input;
}

// Carried out at once, not queued: keys typed right after Enter must land in
// the control the focus moves to, not in the one it leaves.
void SendKeyEvent(std::uint16_t key, bool keyUp)
{
    if (key != VK_TAB)
        throw std::invalid_argument("unsupported virtual key");
    if (!keyboardInput)
        throw std::runtime_error("no window takes keyboard input");
    if (keyUp)
        return; // Tab acts on its key down
    // Shift held at this moment turns the Tab around, as a typed Tab would.
    if (!keyboardInput->moveFocus(keyboardInput->shiftDown()))
        throw std::runtime_error("no control has the keyboard focus");
}

bool SendKeyStroke(std::uint16_t key)
{
    try {
        SendKeyEvent(key, false);
        SendKeyEvent(key, true);
        return true;
    } catch (...) {
        return false;
    }
}
