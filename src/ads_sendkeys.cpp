#include "ads_sendkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <stdexcept>

namespace {

// Delivered synchronously, not queued: keys typed right after Enter must land
// in the control the focus moves to, not in the one it leaves.
void deliver(QEvent::Type type, std::uint16_t key)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        throw std::runtime_error("no control has the keyboard focus");
    if (key != VK_TAB)
        throw std::invalid_argument("unsupported virtual key");
    // Shift held at this moment turns the Tab around, as a typed Tab would.
    const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    QKeyEvent event(type, shift ? Qt::Key_Backtab : Qt::Key_Tab, shift ? Qt::ShiftModifier : Qt::NoModifier,
        QStringLiteral("\t"));
    QApplication::sendEvent(target, &event);
}

} // namespace

void SendKeyEvent(std::uint16_t key, bool keyUp)
{
    deliver(keyUp ? QEvent::KeyRelease : QEvent::KeyPress, key);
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
