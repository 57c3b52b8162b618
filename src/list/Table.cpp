/*
 * Keeps every row of a list in memory and works out which are shown, and in what order. m_shown
 * holds indices into m_rows, which keeps the file's order; apply() rebuilds it at construction and
 * after each change of filter or sorting. Cells, counts and chart bands are read through it, so a
 * shown index is not a row index and means another row once a filter or the sorting changes.
 */
#include "list/Table.h"

#include "core/NumberReader.h"
#include "form/Layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace dovrina::list {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The calculator's bars from the lowest band up: what the chart's first bars count.
std::vector<const form::layout::Control*> calculatorBands()
{
    std::vector<const form::layout::Control*> bars;
    for (const form::layout::Control& c : form::layout::controls())
        if (c.kind == form::layout::Kind::Bar)
            bars.push_back(&c);
    // bands() walks this order from the top down and depends on it.
    std::ranges::sort(bars, {}, &form::layout::Control::percentFrom);
    return bars;
}

// Lower case with the accents of Italian (and Latin-1) letters taken off: how texts are sorted and
// searched. Other bytes stay as they are.
std::string folded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // 0xC3 starts the two-byte UTF-8 letters from À to ÿ. A pair is replaced only when
        // matchingName() makes a single byte of it; otherwise both bytes are copied as they are.
        if (c == 0xC3 && i + 1 < text.size()) {
            const std::string plain = matchingName(text.substr(i, 2));
            if (plain.size() == 1) {
                out += plain;
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return out;
}

// A cell's number when the whole cell is one (blanks aside), with either decimal mark.
std::optional<double> wholeNumber(std::string_view cell)
{
    const std::string_view t = trimmed(cell);
    if (t.empty())
        return std::nullopt;
    std::string text(t);
    // "5,5" and "5.5" both give 5.5. "1.234,5" becomes "1.234.5", where reading stops at the
    // second point, so it is no number; a date such as 12/03/1960 stops at the slash.
    std::ranges::replace(text, ',', '.');
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A value to sort an added column by; NaN: none (refused rows, "nd", no CUORE figure).
double addedValue(const Row& r, Column column)
{
    // Figures may exist even for a row with an unreadable cell; they must not place it among the
    // scored ones.
    if (!r.outcome.empty())
        return kNone;
    const Score& s = r.score;
    const bool cuore = s.cuoreReason == core::cuore::Reason::None;
    switch (column) {
    case Column::FiveYears:
        return s.p5;
    case Column::TenYears:
        return s.p10;
    case Column::LdlUsed:
        return s.ldlField == Score::LdlField::Value ? s.ldl : kNone;
    case Column::Statins:
        return s.statins ? 1 : 0;
    case Column::CardiovascularAge:
        return static_cast<double>(s.cardiovascularAge);
    case Column::Cuore:
        return cuore ? s.cuoreTenths : kNone;
    case Column::CuoreClass:
        return cuore ? core::cuore::riskClass(s.cuoreTenths) : kNone;
    case Column::Outcome:
        break;
    }
    return kNone;
}

} // namespace

std::string withThousands(long count)
{
    std::string digits = std::to_string(count < 0 ? -count : count);
    // Works from the right, so the places still to come do not shift: 1234567 becomes 1234.567,
    // then 1.234.567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ".");
    return (count < 0 ? "-" : "") + digits;
}

Table::Table(Record header, std::vector<Row> rows, std::string decimalSymbol, bool hasStatinColumn)
    : m_header(std::move(header))
    , m_rows(std::move(rows))
    , m_decimal(std::move(decimalSymbol))
    , m_hasStatinColumn(hasStatinColumn)
{
    apply();
}

std::string Table::heading(std::size_t column) const
{
    if (column < m_header.size())
        return m_header[column];
    // `column` must lie below the file's columns plus kColumns. With 6 columns in the file, column
    // 7 is kColumnHeadings[1], "Framingham 10 anni".
    return std::string(kColumnHeadings[column - m_header.size()]);
}

std::string Table::cell(std::size_t shownIndex, std::size_t column, std::string_view decimalSymbol) const
{
    const Row& r = shownRow(shownIndex);
    // A record shorter than the header shows empty cells. Cells beyond the header have no column
    // here, as those places belong to the added ones.
    if (column < m_header.size())
        return column < r.cells.size() ? r.cells[column] : std::string();
    return addedText(r, static_cast<Column>(column - m_header.size()), decimalSymbol);
}

void Table::filter(const Filters& filters)
{
    m_filters = filters;
    // Folded once here, because apply() compares it with folded cells; m_filters.search is
    // therefore not the text as typed.
    m_filters.search = folded(filters.search);
    apply();
}

void Table::sortBy(std::size_t column, bool ascending)
{
    // Kept, so that a later filter() shows its rows in the same order.
    m_sortColumn = column;
    m_ascending = ascending;
    apply();
}

void Table::apply()
{
    // Starts again from the file's order each time, so rows that compare equal stay in that order
    // and no earlier sorting shows through.
    m_shown.clear();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row& r = m_rows[i];
        const bool scored = r.outcome.empty();
        // Rows with an outcome fail both risk filters, whatever figures they hold. A p10 of
        // exactly 20 passes.
        if (m_filters.framingham20 && !(scored && r.score.p10 >= 20))
            continue;
        // The figure is in tenths: 100 is 10.0 and passes, 99 is 9.9 and does not.
        if (m_filters.cuore10
            && !(scored && r.score.cuoreReason == core::cuore::Reason::None && r.score.cuoreTenths >= 100))
            continue;
        // Without a statin column nothing is known of the treatment, and this filter then shows no
        // row at all.
        if (m_filters.withoutStatin && (!m_hasStatinColumn || r.onStatin))
            continue;
        // Looks through the file's own cells, including those beyond the header, but not the added
        // columns.
        if (!m_filters.search.empty() && std::ranges::none_of(r.cells, [&](const std::string& cell) {
                return folded(cell).find(m_filters.search) != std::string::npos;
            }))
            continue;
        m_shown.push_back(i);
    }
    // A sort column past the last one leaves the file's order.
    if (m_sortColumn >= columnCount())
        return;

    // Numbers when every cell of the column that holds something holds a number; else texts.
    std::vector<double> numbers;
    bool numeric = true;
    if (m_sortColumn >= m_header.size()) {
        const auto column = static_cast<Column>(m_sortColumn - m_header.size());
        numeric = column != Column::Outcome;
        if (numeric)
            for (const Row& r : m_rows)
                numbers.push_back(addedValue(r, column));
    } else {
        // Looks at all rows, hidden ones too, so that a filter cannot switch a column between
        // number and text order. `numbers` gets one entry per row, which lets the indices in
        // m_shown address it.
        for (const Row& r : m_rows) {
            const std::string_view cell = m_sortColumn < r.cells.size()
                ? std::string_view(r.cells[m_sortColumn])
                : std::string_view();
            const std::optional<double> n = wholeNumber(cell);
            if (!n && !trimmed(cell).empty()) {
                numeric = false;
                break;
            }
            numbers.push_back(n.value_or(kNone));
        }
    }
    const bool up = m_ascending;
    if (numeric) {
        std::ranges::stable_sort(m_shown, [&](std::size_t a, std::size_t b) {
            const double x = numbers[a], y = numbers[b];
            // NaN has to be handled apart: compared with < it would seem equal to every number,
            // and the sort needs a consistent order. Two rows without a value count as equal.
            if (std::isnan(x) || std::isnan(y))
                return !std::isnan(x) && std::isnan(y); // rows without a value last, either way
            // Descending swaps the operands instead of reversing the result, so equal values keep
            // the file's order both ways.
            return up ? x < y : y < x;
        });
        return;
    }
    // The folded text first; case and accents decide only between texts that fold alike.
    std::vector<std::pair<std::string, std::string>> keys(m_rows.size());
    for (const std::size_t i : m_shown) {
        const Row& r = m_rows[i];
        // Of the added columns only the outcome gets here; the others were sorted as numbers.
        std::string text = m_sortColumn >= m_header.size() ? addedText(r, Column::Outcome, m_decimal)
            : m_sortColumn < r.cells.size()                ? r.cells[m_sortColumn]
                                                           : std::string();
        // `text` is moved from only after folded() has read it.
        keys[i] = { folded(text), std::move(text) };
    }
    std::ranges::stable_sort(m_shown, [&](std::size_t a, std::size_t b) {
        const auto& x = keys[a];
        const auto& y = keys[b];
        if (x.first.empty() != y.first.empty())
            return y.first.empty(); // empty cells last, either way
        return up ? x < y : y < x;
    });
}

std::string Table::countsText() const
{
    return withThousands(static_cast<long>(m_rows.size())) + " pazienti, "
        + withThousands(static_cast<long>(m_shown.size())) + " mostrati";
}

Bands Table::bands() const
{
    // Built on the first call and kept from then on, so the pointers rely on the layout's controls
    // staying in place.
    static const std::vector<const form::layout::Control*> bars = calculatorBands();
    Bands b;
    b.calculator.assign(bars.size(), 0);
    b.cuore.assign(core::cuore::kClasses, 0);
    for (const std::size_t i : m_shown) {
        const Row& r = m_rows[i];
        if (!r.outcome.empty())
            continue;
        // Goes from the highest band down and stops at the first one reached, so a row counts once
        // at most. If bands began at 0, 5 and 10, a p10 of 7 would miss 10 and count at 5.
        for (std::size_t k = bars.size(); k-- > 0;)
            if (r.score.p10 >= bars[k]->percentFrom) {
                ++b.calculator[k];
                break;
            }
        // Rows without a CUORE figure are missing here though counted above, so the two sets of
        // bars can have different totals.
        if (r.score.cuoreReason == core::cuore::Reason::None)
            ++b.cuore[static_cast<std::size_t>(core::cuore::riskClass(r.score.cuoreTenths) - 1)];
    }
    return b;
}

} // namespace dovrina::list
