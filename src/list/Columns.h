#pragma once

// A practice list's header: which of its columns hold what the calculator needs, found by name
// whatever the case, accents, blanks and dots ("Età", "P.A.S.", "Colesterolo totale"), and what a
// cell of each holds.

#include "form/Peers.h"
#include "list/Csv.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dovrina::list {

enum class Field {
    Sex,
    Age,
    BirthDate,
    Systolic,
    Total,
    Hdl,
    Triglycerides,
    Ldl, // optional
    Smoker,
    Diabetes,
    Ivs,
    IschaemicHeartDisease,
    Treatment, // optional: "no" for every row without it
    Statin, // optional: "senza statina" filters on it
};
inline constexpr int kFields = 14;

struct Columns {
    std::array<int, kFields> at {}; // the column of each field; -1: none
    // Why the file cannot be scored: the first required column it lacks; empty when none.
    std::string missing;
    int of(Field f) const { return at[static_cast<std::size_t>(f)]; }
};

// A name as the header is matched: lower case, accents, blanks, dots, '_' and '-' taken off.
std::string matchingName(std::string_view name);

Columns findColumns(const Record& header);

// A cell's text, blanks at either end taken off.
std::string_view trimmed(std::string_view cell);

// Sex: M/F, maschio/femmina, uomo/donna, 1/2; true for a man; nothing when not one of these.
std::optional<bool> maleFrom(std::string_view cell);
// Yes or no: sì, si, s, x, 1, vero, true / no, n, 0, falso, false or empty; nothing otherwise.
std::optional<bool> yesFrom(std::string_view cell);
// A birth date dd/mm/yyyy (also with '-' or '.'): the whole years of age on `today`; nothing when
// it is not a date, or is after today.
std::optional<int> ageFrom(std::string_view cell, form::Date today);

} // namespace dovrina::list
