/*
 * Turns a list's header and cells into values the scoring can use. findColumns puts each header
 * cell through matchingName, looks the result up in kNames, and words a message when a required
 * column is absent. The cell readers maleFrom, yesFrom and ageFrom return an empty optional for a
 * cell they don't understand, so a caller can tell that from a real answer. No changing state is
 * shared.
 */
#include "list/Columns.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace dovrina::list {

namespace {

struct Names {
    Field field;
    std::initializer_list<std::string_view> names; // as matchingName makes them
    bool required;
    std::string_view missing; // what the message says is missing, and the names it lists
};

// The order counts: findColumns reports the first required entry that has no column, so a file
// lacking both sesso and HDL is told about sesso. A spelling put here with its blank or accent,
// such as "età", would match no header.
const Names kNames[] = {
    { Field::Sex, { "sesso" }, true, "del sesso (sesso)" },
    { Field::Age, { "eta" }, true, "dell'età (età, data di nascita)" },
    { Field::BirthDate, { "datadinascita" }, false, {} },
    { Field::Systolic, { "sistolica", "pas", "pressionesistolica" }, true,
        "della pressione sistolica (sistolica, PAS)" },
    { Field::Total, { "colesterolototale", "ct" }, true, "del colesterolo totale (colesterolo totale, CT)" },
    { Field::Hdl, { "hdl" }, true, "del colesterolo HDL (HDL)" },
    { Field::Triglycerides, { "trigliceridi", "tg" }, true, "dei trigliceridi (trigliceridi, TG)" },
    { Field::Ldl, { "ldl" }, false, {} },
    { Field::Smoker, { "fumo" }, true, "del fumo (fumo)" },
    { Field::Diabetes, { "diabete" }, true, "del diabete (diabete)" },
    { Field::Ivs, { "ivs" }, true, "dell'IVS (IVS)" },
    { Field::IschaemicHeartDisease, { "cardiopatiaischemica" }, true,
        "della cardiopatia ischemica (cardiopatia ischemica)" },
    { Field::Treatment, { "terapiaantipertensiva" }, false, {} },
    { Field::Statin, { "statina" }, false, {} },
};

// The accented letters of the Latin-1 range in UTF-8 (C3 xx), as their plain letter.
char plainLetter(unsigned char second)
{
    // Runs position for position with kTo: five a, then four each of e, i, o and u, 21 in both. A
    // letter added to one string needs its partner at the same place in the other.
    static constexpr std::string_view kFrom = "\xA0\xA1\xA2\xA3\xA4\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF\xB2\xB3"
                                              "\xB4\xB6\xB9\xBA\xBB\xBC";
    static constexpr std::string_view kTo = "aaaaaeeeeiiiioooouuuu";
    // Upper-case letters lie 0x20 below their lower-case ones, so setting that bit folds the two:
    // À is C3 80, 80 becomes A0, and A0 gives 'a'. A letter not listed, such as ñ (B1), gives
    // '\0', and matchingName then copies its bytes unchanged.
    const std::size_t at = kFrom.find(static_cast<char>(second | 0x20));
    return at == std::string_view::npos ? '\0' : kTo[at];
}

} // namespace

std::string matchingName(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The i + 1 test keeps a C3 at the very end of the name from reading past it.
        if (c == 0xC3 && i + 1 < name.size()) {
            if (const char plain = plainLetter(static_cast<unsigned char>(name[i + 1]))) {
                out += plain;
                ++i;
                continue;
            }
        }
        if (c == ' ' || c == '.' || c == '_' || c == '-' || c == '\t')
            continue;
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    // A byte-order mark left on the first name.
    if (out.starts_with(kByteOrderMark))
        out.erase(0, kByteOrderMark.size());
    return out;
}

Columns findColumns(const Record& header)
{
    Columns found;
    found.at.fill(-1);
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::string name = matchingName(header[column]);
        for (const Names& n : kNames) {
            auto& at = found.at[static_cast<std::size_t>(n.field)];
            // The first column with a matching name wins; a later duplicate finds the place taken
            // and is passed over.
            if (at < 0 && std::ranges::find(n.names, name) != n.names.end())
                at = static_cast<int>(column);
        }
    }
    for (const Names& n : kNames) {
        if (!n.required || found.of(n.field) >= 0)
            continue;
        // A birth date stands in for the age. The Age entry stays -1 then, so a reader of ages has
        // to look at BirthDate as well.
        if (n.field == Field::Age && found.of(Field::BirthDate) >= 0)
            continue;
        found.missing = "Nel file manca la colonna " + std::string(n.missing) + ".";
        break;
    }
    return found;
}

// The result is a view into the caller's characters and must not outlive them.
std::string_view trimmed(std::string_view cell)
{
    const std::size_t first = cell.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
}

// An empty cell is no answer here, whereas yesFrom takes it as no.
std::optional<bool> maleFrom(std::string_view cell)
{
    // The common spellings first, without building the matching name.
    if (cell == "M")
        return true;
    if (cell == "F")
        return false;
    const std::string v = matchingName(trimmed(cell));
    if (v == "m" || v == "maschio" || v == "uomo" || v == "1")
        return true;
    if (v == "f" || v == "femmina" || v == "donna" || v == "2")
        return false;
    return std::nullopt;
}

std::optional<bool> yesFrom(std::string_view cell)
{
    if (cell.empty() || cell == "no")
        return false;
    if (cell == "sì")
        return true;
    // matchingName drops '-', so a cell holding a lone dash becomes an empty name and reads as no.
    const std::string v = matchingName(trimmed(cell));
    for (std::string_view yes : { "si", "s", "x", "1", "vero", "true" })
        if (v == yes)
            return true;
    for (std::string_view no : { "", "no", "n", "0", "falso", "false" })
        if (v == no)
            return false;
    return std::nullopt;
}

std::optional<int> ageFrom(std::string_view cell, form::Date today)
{
    const std::string_view text = trimmed(cell);
    int parts[3] = {};
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        const char* begin = text.data() + at;
        const char* end = text.data() + text.size();
        const auto [next, error] = std::from_chars(begin, end, parts[k]);
        // Day and month may take two characters and the year four; a longer number is refused
        // rather than cut.
        if (error != std::errc() || next == begin || next - begin > (k == 2 ? 4 : 2))
            return std::nullopt;
        at = static_cast<std::size_t>(next - text.data());
        if (k < 2) {
            if (at >= text.size() || (text[at] != '/' && text[at] != '-' && text[at] != '.'))
                return std::nullopt;
            ++at;
        }
    }
    if (at != text.size())
        return std::nullopt;
    const int day = parts[0], month = parts[1], year = parts[2];
    static constexpr int kDays[] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before it indexes kDays. February counts 29 days there, so the last test
    // turns away 29/02 in a common year. A year below 1000 is refused, which keeps "1/2/60" from
    // being read as the year 60.
    if (year < 1000 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]
        || (month == 2 && day == 29 && !leap))
        return std::nullopt;
    // Counts calendar years, then takes one off when this year's birthday is still to come: born
    // 15/06/1960, on 14/06/2024 that is 64 - 1 = 63. A birth later this year gives -1, caught
    // below.
    int age = today.year - year;
    if (today.month < month || (today.month == month && today.day < day))
        --age;
    if (age < 0)
        return std::nullopt;
    return age;
}

} // namespace dovrina::list
