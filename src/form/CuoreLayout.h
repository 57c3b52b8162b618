#pragma once

// The CUORE score's window as data: its texts, the place of every line, its two inputs and its
// scale of six classes. Both front ends build the window from this alone. Coordinates are pixels
// at 96 dpi of its client area.

#include "core/Cuore.h"
#include "form/GoalsLayout.h"
#include "form/Layout.h"

#include <span>
#include <string>
#include <string_view>

namespace dovrina::form::cuore {

inline constexpr std::string_view kHeading
    = "Punteggio individuale del Progetto CUORE (Istituto Superiore di Sanità)";
// The heading of the copied text.
inline constexpr std::string_view kCopyHeading = "Punteggio individuale CUORE (ISS)";
inline constexpr std::string_view kTreatmentCaption = "terapia antipertensiva";
inline constexpr std::string_view kSecondSystolicCaption = "seconda misura sistolica";

// The lines' labels, each followed by its value.
inline constexpr std::string_view kSystolicLabel = "Pressione sistolica usata";
inline constexpr std::string_view kRiskLabel = "Rischio a 10 anni";
inline constexpr std::string_view kClassLabel = "Classe di rischio";
inline constexpr std::string_view kTreatmentLabel = "Terapia antipertensiva";
inline constexpr std::string_view kFraminghamLabel = "Framingham 1991 a 10 anni";

// The class texts, I to VI, decided on the figure shown.
inline constexpr std::string_view kClassTexts[] = {
    "I (meno di 5 %)",
    "II (da 5 a 10 %)",
    "III (da 10 a 15 %)",
    "IV (da 15 a 20 %)",
    "V (da 20 a 30 %)",
    "VI (30 % e oltre)",
};
inline constexpr std::string_view kNumerals[] = { "I", "II", "III", "IV", "V", "VI" };

// Why the score is not given, in the order they are tried.
inline constexpr std::string_view kIncomplete = "Dati incompleti: servono età, pressione sistolica, "
                                                "colesterolo totale e HDL.";
inline constexpr std::string_view kIschaemic
    = "Il punteggio non si applica a chi ha una cardiopatia ischemica.";
inline constexpr std::string_view kAgeRange = "Il punteggio vale per età da 35 a 69 anni.";
inline constexpr std::string_view kSystolicRange
    = "Il punteggio vale per pressione sistolica da 90 a 200 mmHg.";
inline constexpr std::string_view kTotalRange
    = "Il punteggio vale per colesterolo totale da 130 a 320 mg/dl.";
inline constexpr std::string_view kHdlRange = "Il punteggio vale per colesterolo HDL da 20 a 100 mg/dl.";

// Why the two figures differ: one sentence, shown on two lines.
inline constexpr std::string_view kWhyFirst = "Il punteggio CUORE stima il primo evento coronarico o "
                                              "cerebrovascolare maggiore in italiani di 35-69 anni;";
inline constexpr std::string_view kWhySecond
    = "l'equazione di Framingham (1991) stima anche eventi minori, in una popolazione americana.";

// The keys, as portable text: F3 in the calculator and in the goals window opens it.
inline constexpr std::string_view kOpenShortcut = "F3";
inline constexpr std::string_view kCopyShortcut = "Ctrl+C";
inline constexpr std::string_view kCloseShortcut = "Esc";

// The controls whose text or place follows the data.
inline constexpr std::string_view kTreatmentName = "CuoreTreatment"; // focused when it opens
inline constexpr std::string_view kSecondSystolicName = "CuoreSecondSystolic";
inline constexpr std::string_view kCopyName = "CuoreCopy";
inline constexpr std::string_view kSystolicName = "CuoreSystolic";
inline constexpr std::string_view kRiskName = "CuoreRisk";
inline constexpr std::string_view kClassName = "CuoreClass";
inline constexpr std::string_view kReasonName = "CuoreReason";
inline constexpr std::string_view kFraminghamName = "CuoreFramingham";
inline constexpr std::string_view kMarkerName = "CuoreMarker";

// What the window says when the score does not apply (empty for Reason::None).
std::string_view reasonText(core::cuore::Reason reason);

using goals::Window;

// "Punteggio CUORE - " and the calculator's caption.
std::string windowCaption();
const Window& window();

// Every control in tab and painting order: texts, the inputs, the scale's bands, numerals and
// marker (kinds Bar, ScaleText, Marker; the marker at its 0 % place) and the copy button.
std::span<const layout::Control> controls();
const layout::Control* find(std::string_view name);
// The band that the scale's bars, numerals and marker cover, the whole client width.
layout::Rect scaleArea();

// The marker's place for a figure shown in tenths of a percent: its look is the calculator's
// (layout::kMarkerLook), its square centred on the figure's place on the six bands.
layout::Rect marker(int tenths);

// Where the window first opens, in screen pixels of its outer frame: on the side of the calculator
// where the goals window opens, below the goals window's first place (`goalsHeight`: its outer
// height), so that the three show together; moved up as far as the work area asks.
layout::Rect openingPlace(
    layout::Rect calculator, int width, int height, layout::Rect workArea, int goalsHeight);

} // namespace dovrina::form::cuore
