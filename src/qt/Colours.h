#pragma once

#include "form/Layout.h"

#include <QColor>
#include <QPalette>

namespace dovrina::qt {

// A colour of the layout as the desktop has it now: fixed ones as they are,
// the others the palette's own for their role.
QColor colourOf(const form::layout::Colour& colour, const QPalette& palette);

} // namespace dovrina::qt
