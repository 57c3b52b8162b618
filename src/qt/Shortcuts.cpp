/*
 * Picks Ctrl+C out of shortcut-override events and declines it.
 */
#include "qt/Shortcuts.h"

#include <QKeyEvent>

namespace dovrina::qt {

bool refuseCtrlCOverride(QEvent* e)
{
    if (e->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    // The keypad flag is masked off; another extra modifier, as in Ctrl+Shift+C, fails the match.
    if (key->key() != Qt::Key_C || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    e->ignore();
    return true;
}

} // namespace dovrina::qt
