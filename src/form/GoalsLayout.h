#pragma once

// The goals window as data: its texts, the place of every line and column,
// and the mini risk scale drawn beside each row. Both front ends build the
// window from this alone. Coordinates are pixels at 96 dpi of its client area.

#include "form/Layout.h"

#include <string>
#include <string_view>
#include <vector>

namespace dovrina::form::goals {

inline constexpr std::string_view kHeading = "Obiettivi";
inline constexpr std::string_view kFiveYears = "5 anni";
inline constexpr std::string_view kTenYears = "10 anni";
inline constexpr std::string_view kIncomplete
    = "Dati incompleti: età 32-72, sistolica, colesterolo, HDL e trigliceridi";
inline constexpr std::string_view kAgeLabel = "Età cardiovascolare";
inline constexpr std::string_view kCaveat
    = "Stime della stessa equazione; ipotizzano la piena reversibilità dei fattori modificati.";

// The keys, as portable text: F2 in the calculator opens it; the others act in it.
inline constexpr std::string_view kOpenShortcut = "F2";
inline constexpr std::string_view kCopyShortcut = "Ctrl+C";
inline constexpr std::string_view kPrintShortcut = "Ctrl+P";
inline constexpr std::string_view kCloseShortcut = "Esc";

// At most this many rows: the patient, three goals, all together, the reference.
// The age, the caveat, the button and the window's height follow from it.
inline constexpr int kRowSlots = 6;

// The copy button, which has the focus when the window opens.
inline constexpr std::string_view kCopyName = "GoalsCopy";
// The print button, which has the focus again after the print dialog, and what a print that
// could not be made says.
inline constexpr std::string_view kPrintName = "GoalsPrint";
// The print job's name: a PDF printer makes its file name of it, so it has no dot.
inline constexpr std::string_view kPrintDocumentName = "Dovrina - foglio per il paziente";
inline constexpr std::string_view kNoPrinter = "Nessuna stampante installata.";
inline constexpr std::string_view kPrintFailed = "Stampa non riuscita.";

// The cardiovascular age's title, which screen readers hear with the age, and the age itself.
inline constexpr std::string_view kAgeLabelName = "GoalsAgeLabel";
inline constexpr std::string_view kAgeName = "GoalsAge";

struct Window {
    std::string_view name;
    int clientWidth; // also its smallest size: the content never shrinks
    int clientHeight;
};

// The places of one row's parts, the row's top at 0.
struct RowColumns {
    layout::Rect label;
    layout::Rect fiveYears; // right-aligned number
    layout::Rect tenYears; // right-aligned number
    layout::Rect scale; // the mini scale
};

enum class RowPart { Label, FiveYears, TenYears, Scale };
inline constexpr RowPart kRowParts[]
    = { RowPart::Label, RowPart::FiveYears, RowPart::TenYears, RowPart::Scale };

// One band of a mini scale, in the mini scale's own pixels.
struct MiniBar {
    std::string_view name; // the calculator's bar it is drawn from
    layout::Rect rect;
    layout::Colour colour;
    int percentFrom;
    int percentTo;
};

// "Obiettivi - " and the calculator's caption.
std::string windowCaption();
const Window& window();

// The fixed texts and the copy button, in tab and painting order; a row's
// parts are placed by rowColumns() and rowTop() instead.
std::span<const layout::Control> controls();
const layout::Control* find(std::string_view name);

const RowColumns& rowColumns();
// A part of a row, the row's top at 0.
layout::Rect rowPart(RowPart part);
int rowTop(int slot); // slot 0 is the first row under the heading
// What a row covers, in client pixels: the whole width, from its top down to the next row's.
// A row shown, hidden or repainted is repainted over its band.
layout::Rect rowBand(int slot);

// The calculator's bars, in their painting order, scaled down by miniScaleDivisor():
// the same bands in the same proportions.
std::vector<MiniBar> miniBars();
int miniScaleDivisor();
// Where the marker of a 10-year risk stands on a mini scale: the calculator's
// marker place for that risk, scaled down as the bars are.
layout::Rect miniMarker(double rischio10);
// The mini marker's look: its square is the whole of miniMarker()'s place, its colour navy.
inline constexpr layout::MarkerLook kMiniMarkerLook { { 0, 0, 7, 17 }, 1, 2 };

// Where the goals window first opens, in screen pixels of its outer frame: beside the
// calculator, so that neither hides the other, on its right where the work area has room,
// else on its left, else as far right as the work area lets it; top-aligned with the
// calculator and kept inside the work area. `calculator` is the calculator's outer frame.
layout::Rect openingPlace(layout::Rect calculator, int width, int height, layout::Rect workArea);

} // namespace dovrina::form::goals
