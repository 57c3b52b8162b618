#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace dovrina::qt {

enum class MessageIcon { None, Error };

// Every box of the program goes through here: a modal box with one OK button,
// over `owner`, or over the active window when there is none.
// Tests install their own function so nothing blocks.
using MessageBoxFunction
    = std::function<void(const QString& text, const QString& caption, MessageIcon icon, QWidget* owner)>;

void showMessage(const QString& text, const QString& caption, MessageIcon icon = MessageIcon::None,
    QWidget* owner = nullptr);

// Installs `function` in place of the real box; returns the one it replaces.
MessageBoxFunction setMessageBoxFunction(MessageBoxFunction function);

} // namespace dovrina::qt
