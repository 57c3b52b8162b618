#pragma once

// A page of the form (texts, shapes and lines in millimetres) painted with GDI
// on any device context: the printer's, or a bitmap's in the tests. Vector
// calls only, so that a page printed to PDF stays sharp at any zoom.

#include "form/Page.h"

#include <windows.h>

namespace dovrina::win32 {

// How a device context's units lie on the paper: what the printer says of itself (Printing) or
// what a test chooses. The painter asks the DC for nothing.
struct PaperScale {
    double dotsPerMmX = 96 / 25.4;
    double dotsPerMmY = 96 / 25.4;
    // Where the paper's top-left corner is, in device units: a printer's origin is the corner of
    // its printable area, inside the paper's.
    double originX = 0;
    double originY = 0;
};

// Paints the page's items in their order; leaves the DC's state as it found it.
void paintPage(HDC dc, const form::page::Page& page, const PaperScale& scale);

} // namespace dovrina::win32
