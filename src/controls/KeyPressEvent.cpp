#include "controls/KeyPressEvent.h"

#include "controls/TypedChar.h"

#include <QKeyEvent>

namespace dovrina::controls {

bool dropByKeyPress(const KeyPressHandler& handler, const QKeyEvent& event)
{
    if (!handler)
        return false;
    char character = 0;
    // Keys that type nothing (Delete, arrows) never reach the handler, so a
    // filter of characters cannot take them away.
    if (!typedChar(event, character))
        return false;
    handler(character);
    return character == 0;
}

} // namespace dovrina::controls
