#pragma once

#include <functional>

class QKeyEvent;

namespace dovrina::qt {

// The form control's key handler: gets the typed character (one byte), may
// change it, and answers false when the keystroke must be dropped.
using TypedHandler = std::function<bool(char& key)>;

// Runs `typed` for the character `event` types, if any. Returns true when the
// keystroke must be dropped.
bool dropByKeyPress(const QKeyEvent& event, const TypedHandler& typed);

} // namespace dovrina::qt
