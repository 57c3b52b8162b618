#pragma once

// The keystroke module: how the form asks for a key to be "typed" for it.
// Today only Tab is asked for (Enter in the fields moves on like Tab).

#include <cstdint>

namespace dovrina::form {
class KeyboardInput;
}

inline constexpr std::uint16_t VK_TAB = 9;
inline constexpr std::uint16_t VK_SNAPSHOT = 44;

// Where the keys go: the desktop of the window (TForm1 sets it; nullptr: nowhere).
void setKeyboardInput(dovrina::form::KeyboardInput* input);

// One key transition, handled at once by the control that has the keyboard
// focus: nothing typed after it can overtake it. Throws when there is no
// control to take it or the key is not one this module knows.
void SendKeyEvent(std::uint16_t key, bool keyUp);

// Key down then key up. False, and nothing said, when it could not be done.
bool SendKeyStroke(std::uint16_t key);
