#pragma once

// A scored practice list as its window shows it, without any toolkit: the file's columns then the
// added ones, the rows the filters let through in the order of the sorted column, the counts line
// and the bands of the bar chart. Every row stays in memory, as read; nothing is written anywhere.

#include "list/PracticeList.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dovrina::list {

struct Filters {
    bool framingham20 = false; // "Framingham ≥ 20 %": the 10-year risk at least 20 %
    bool cuore10 = false; // "CUORE ≥ 10 %": the CUORE figure shown at least 10,0
    bool withoutStatin = false; // "senza statina": the "statina" column says no
    std::string search; // in any of the file's own cells, whatever the case and accents
};

// How many shown patients fall in each band of a scale.
struct Bands {
    std::vector<long> calculator; // the calculator's scale: 0-20, 20-30, 30 % and over
    std::vector<long> cuore; // CUORE classes I-VI
};

class Table
{
public:
    Table(Record header, std::vector<Row> rows, std::string decimalSymbol, bool hasStatinColumn);

    // The file's columns, then the added ones.
    std::size_t columnCount() const { return m_header.size() + kColumns; }
    std::string heading(std::size_t column) const;
    std::size_t rowCount() const { return m_rows.size(); }
    std::size_t shownCount() const { return m_shown.size(); }
    // The row of the file shown at `shownIndex`.
    const Row& shownRow(std::size_t shownIndex) const { return m_rows[m_shown[shownIndex]]; }
    // The text of a cell of a shown row; the added columns with `decimalSymbol`.
    std::string cell(std::size_t shownIndex, std::size_t column, std::string_view decimalSymbol) const;

    // Sorts the shown rows by `column`: risks and numbers by value (rows without one last), texts
    // in Italian order (case and accents only break ties); equal rows keep the file's order.
    void sortBy(std::size_t column, bool ascending);
    void filter(const Filters& filters);
    bool hasStatinColumn() const { return m_hasStatinColumn; }

    // "1.523 pazienti, 212 mostrati".
    std::string countsText() const;
    Bands bands() const;

private:
    void apply();

    Record m_header;
    std::vector<Row> m_rows;
    std::string m_decimal;
    bool m_hasStatinColumn;
    Filters m_filters;
    std::size_t m_sortColumn = static_cast<std::size_t>(-1);
    bool m_ascending = true;
    std::vector<std::size_t> m_shown;
};

// A count with the Italian thousands separator: 1523 is "1.523".
std::string withThousands(long count);

} // namespace dovrina::list
