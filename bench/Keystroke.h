#pragma once

// What the Qt and the Windows keystroke benches share: the patient the window holds before its
// cholesterol field is typed into, and the comparison of that field with the bare one they print.

#include "Stats.h"
#include "form/Unit1.h"

#include <cstdio>

namespace dovrina::bench {

// The cholesterol field's text before the timed "0", and with it.
inline constexpr const char* kCholesterol = "22";
inline constexpr const char* kCholesterolTyped = "220";

// Man 50, 140 mmHg, HDL 45, triglycerides 150, smoker: once the cholesterol is a digit longer
// (kCholesterolTyped), the report is complete, so each "0" runs the deepest cascade.
inline void enterPatient(TForm1& form)
{
    form.Edit1->setText("50");
    form.Edit2->setText("140");
    form.Edit3->setText(kCholesterol);
    form.Edit4->setText("45");
    form.Edit5->setText("150");
    form.CheckBox1->setChecked(true);
}

// Both sides, their ratio and whether the goal (the window's keystroke at most five times the bare
// field's) is met. `micro` and `times`: how the console shows "µs" and "×" (the Windows console may
// show neither); `mode` follows the figures, e.g. " (goals window open)".
inline void printComparison(const Samples& cascade, const char* bareName, const Samples& bare,
    const char* micro, const char* times, const char* mode)
{
    printSide("window Edit3 (cascade)", cascade, micro);
    printSide(bareName, bare, micro);
    const double cascadeMedian = median(cascade.all());
    const double bareMedian = median(bare.all());
    const double ratio = cascadeMedian / bareMedian;
    std::printf(
        "ratio window/bare: median %.2fx  mean %.2fx\n", ratio, mean(cascade.all()) / mean(bare.all()));
    std::printf("cascade keystroke: %.0f %s, %s keystroke: %.0f %s, ratio %.1f%s%s\n", cascadeMedian, micro,
        bareName, bareMedian, micro, ratio, times, mode);
    std::printf("goal ratio <= 5x: %s%s\n", ratio <= 5.0 ? "met" : "NOT met", mode);
}

} // namespace dovrina::bench
