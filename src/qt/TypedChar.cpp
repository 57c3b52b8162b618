#include "qt/TypedChar.h"
#include "form/Windows1252.h"

#include <QKeyEvent>

namespace dovrina::qt {

bool typedChar(const QKeyEvent& event, char& character)
{
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);

    // The key, not text(), decides these: X and QTest disagree on the text of
    // Ctrl+letter and Ctrl+Return.
    if (ctrl && !alt && key >= Qt::Key_A && key <= Qt::Key_Z) {
        character = static_cast<char>(key - Qt::Key_A + 1);
        return true;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        character = ctrl ? '\n' : '\r';
        return true;
    case Qt::Key_Backspace:
        character = '\b';
        return true;
    case Qt::Key_Escape:
        character = 27;
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        character = '\t';
        return true;
    default:
        break;
    }
    // Any other key held with Ctrl types nothing, whatever text X attaches.
    if (ctrl && !alt)
        return false;

    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const char16_t unit = text.front().unicode();
    // Control codes not handled above type nothing: X gives Delete the text DEL.
    if (unit < 32 || unit == 127)
        return false;
    character = form::toWindows1252(unit);
    return true;
}

} // namespace dovrina::qt
