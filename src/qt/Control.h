#pragma once

#include "form/Layout.h"

#include <QFont>
#include <QRect>

class QWidget;

namespace dovrina::qt {

// What every widget takes from its control in the layout: its name (the
// objectName tests find it by), its place, its hint as tooltip and what a
// screen reader calls it. Each peer's design() adds what its kind shows
// (caption, font, colours) and calls this.
void applyDesign(QWidget& widget, const form::layout::Control& design);

// A place of the layout as Qt takes it, in the same 96-dpi pixels.
QRect toRect(const form::layout::Rect& r);

// The face of a font role of the layout. WindowBold is the window face made
// bold where it has a bold; the bitmap face has none (see windowFontNeedsFakeBold).
QFont fontOf(form::layout::Font font);

} // namespace dovrina::qt
