#pragma once

#include <functional>

class QKeyEvent;

namespace dovrina::controls {

// A key-press handler gets the typed character and may change it; setting it
// to 0 drops the keystroke before the control sees it.
using KeyPressHandler = std::function<void(char& key)>;
using NotifyHandler = std::function<void()>;

// Runs `handler` for the character `event` types, if any. Returns true when
// the keystroke must be dropped.
bool dropByKeyPress(const KeyPressHandler& handler, const QKeyEvent& event);

} // namespace dovrina::controls
