#pragma once

#include <QFont>

namespace dovrina::qt {

// Loads the window faces shipped by Debian's fonts-wine (not scanned by
// fontconfig); safe to call more than once.
void loadWindowFonts();

// The window font ("MS Sans Serif", 11 px) and the entry fields' font
// ("Tahoma", 16 px, bold), with DejaVu Sans in their place when missing. The
// window face has no outlines, so on a scaled screen DejaVu Sans takes its
// place too, spaced to keep its blanks 3 px and its digits 6 px wide.
QFont windowFont();
QFont fieldFont();
// True when the face has no bold of its own, so bold must be drawn by hand.
bool windowFontNeedsFakeBold();

} // namespace dovrina::qt
