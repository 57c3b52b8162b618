#include "qt/KeyPressEvent.h"

#include "qt/TypedChar.h"

#include <QKeyEvent>

namespace dovrina::qt {

bool dropByKeyPress(const QKeyEvent& event, const TypedHandler& typed)
{
    char character = 0;
    // Keys that type nothing (Delete, arrows) never reach the handler, so a
    // filter of characters cannot take them away.
    if (!typedChar(event, character))
        return false;
    return !typed(character);
}

} // namespace dovrina::qt
