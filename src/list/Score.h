#pragma once

// One patient of a practice list scored as the calculator scores a patient typed into its window
// and F5: the same checks and message for the first value refused, the same risks, LDL, advice,
// cardiovascular age and CUORE score, without a window. Kept as numbers, so that the list sorts on
// them and writes them with whichever decimal symbol it shows or exports.

#include "core/Cuore.h"

#include <array>
#include <string>
#include <string_view>

namespace dovrina::list {

// A row's values as they would stand in the calculator's fields and boxes.
struct Patient {
    double eta = 0; // years
    double sistolica = 0; // mmHg
    double colesterolo = 0; // mg/dl
    double hdl = 0;
    double trigliceridi = 0;
    bool ldlTyped = false; // an LDL typed over the field's estimate
    double ldl = 0; // mg/dl, when typed; not finite: the program writes it as an empty text
    bool maschio = true;
    bool fumo = false;
    bool diabete = false;
    bool ivs = false;
    bool cardIsch = false;
    bool treated = false; // antihypertensive treatment, for the CUORE score
};

struct Score {
    // The calculator's message for the first value it refuses; empty when the patient is scored.
    std::string_view refusal;
    double p5 = 0; // percent
    double p10 = 0;
    // What the LDL field holds: a value (typed or estimated), "nd" (no estimate applies), or
    // nothing (a typed value the field cannot show).
    enum class LdlField { Value, NotDetermined, Empty } ldlField = LdlField::NotDetermined;
    double ldl = 0; // what the report reads from the field
    std::string ldlText; // what the field shows, with a decimal point
    bool statins = false;
    long double cardiovascularAge = 0;
    core::cuore::Reason cuoreReason = core::cuore::Reason::Incomplete;
    int cuoreTenths = 0;
};

Score score(const Patient& patient);

// The columns a scored list adds after the file's own, in this order.
enum class Column { FiveYears, TenYears, LdlUsed, Statins, CardiovascularAge, Cuore, CuoreClass, Outcome };
inline constexpr int kColumns = 8;
inline constexpr std::array<std::string_view, kColumns> kColumnHeadings = {
    "Framingham 5 anni",
    "Framingham 10 anni",
    "LDL usato",
    "statine",
    "età cardiovascolare",
    "CUORE 10 anni",
    "classe CUORE",
    "esito",
};

// A column's text as the calculator's windows write it, with `decimalSymbol`: the risks as the goals
// window's first row, the LDL as its field, the CUORE figure (or the reason it does not apply) as its
// window; every column but "esito" empty for a patient refused.
std::string columnText(const Score& score, Column column, std::string_view decimalSymbol);

} // namespace dovrina::list
