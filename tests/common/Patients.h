#pragma once

// The patients the front ends' tests type into the calculator, field by field and box by box:
// one copy for the Qt and the Win32 tests, so that both type the patient whose goals
// GoalsTexts.h writes out.

#include <array>
#include <string_view>

struct Patient {
    // As typed into Edit1 to Edit5: age (years), systolic pressure (mmHg), total cholesterol,
    // HDL cholesterol and triglycerides (mg/dl).
    std::array<std::string_view, 5> fields;
    bool male = true; // "M"; else "F"
    bool smoker = false; // "fumo"
    bool diabetic = false; // "diabete"
    bool leftVentricularHypertrophy = false; // "IVS"
    bool ischaemicHeartDisease = false; // "card. isch."
};

// Man 50, 140 mmHg, total 220, HDL 45, triglycerides 150, smoker: kFirstPatientGoals's patient.
inline constexpr Patient kFirstPatient { .fields = { "50", "140", "220", "45", "150" }, .smoker = true };
