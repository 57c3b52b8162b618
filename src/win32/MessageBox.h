#pragma once

#include <functional>
#include <string>

namespace dovrina::win32 {

enum class MessageIcon { None, Error };

// Every box of the program goes through here: a modal box with one OK button.
// Tests install their own function so nothing blocks.
using MessageBoxFunction
    = std::function<void(const std::string& text, const std::string& caption, MessageIcon icon)>;

void showMessage(const std::string& text, const std::string& caption, MessageIcon icon = MessageIcon::None);

// Installs `function` in place of the real box; returns the one it replaces.
MessageBoxFunction setMessageBoxFunction(MessageBoxFunction function);

} // namespace dovrina::win32
