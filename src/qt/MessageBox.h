#pragma once

#include <QString>

#include <functional>

namespace dovrina::qt {

enum class MessageIcon { None, Error };

// Every box of the program goes through here: a modal box with one OK button.
// Tests install their own function so nothing blocks.
using MessageBoxFunction = std::function<void(const QString& text, const QString& caption, MessageIcon icon)>;

void showMessage(const QString& text, const QString& caption, MessageIcon icon = MessageIcon::None);

// Installs `function` in place of the real box; returns the one it replaces.
MessageBoxFunction setMessageBoxFunction(MessageBoxFunction function);

} // namespace dovrina::qt
