#pragma once

// A practice list read and scored row by row, in pieces of any size: the header decides the
// separator and the columns, every later record becomes one row, in order, its cells untouched,
// scored as the calculator scores the values written into its window and F5. What the window keeps
// in memory and what the command line streams are the same rows, written back the same way.

#include "form/Peers.h"
#include "list/Columns.h"
#include "list/Csv.h"
#include "list/Score.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dovrina::list {

// Why a file is no list, besides a required column it lacks (Columns::missing).
inline constexpr std::string_view kNotText = "Il file non è un file di testo.";
inline constexpr std::string_view kNoHeader = "Il file è vuoto: manca la riga di intestazione.";

struct Row {
    Record cells; // the file's own, UTF-8, as many as the record had
    Patient patient; // the values as they would stand in the calculator
    // Why the row cannot be typed into the calculator as it is: the calculator's message for its
    // first refused value, or a cell the calculator has no box state for; empty when scored.
    std::string outcome;
    std::string unreadableCell; // the first cell the calculator has no box state for
    Score score;
    bool onStatin = false; // its "statina" column says yes
};

// Scores a row read without its score (ListReader's `score` off): its score and outcome.
void scoreRow(Row& row);

// The text a scored row shows in an added column: its outcome alone when it has one.
std::string addedText(const Row& row, Column column, std::string_view decimalSymbol);

class ListReader
{
public:
    // `encoding` is decided over the whole file beforehand (Utf8Check); `today` dates the birth dates.
    // Without `score`, rows come read but not scored, for scoreRow elsewhere (another thread).
    ListReader(Encoding encoding, form::Date today, bool score = true);

    using HeaderSink = std::function<void(const Record& header)>;
    using RowSink = std::function<void(Row& row)>;
    // Reads the next piece. The header goes to `header` once; rows go to `row` in the file's order
    // once the decimal symbol is decided (within the first rows). False once the file has failed.
    bool feed(std::string_view bytes, const HeaderSink& header, const RowSink& row);
    // After the last piece. False when the file has failed.
    bool finish(const HeaderSink& header, const RowSink& row);

    // Why the file cannot be read as a list (no header, a required column missing, not text).
    const std::string& error() const { return m_error; }
    // How the file is written, for writing it back; the line end once the first record ended.
    Dialect dialect() const;
    // The decimal symbol its numbers use: "." with the ',' separator, else what its numbers show
    // ("," when none shows one).
    const std::string& decimalSymbol() const { return m_decimal; }
    const Columns& columns() const { return m_columns; }

private:
    void record(Record& cells, const HeaderSink& header, const RowSink& row);
    void release(const RowSink& row);
    Row scored(Record&& cells) const;

    Encoding m_encoding;
    form::Date m_today;
    bool m_score;
    bool m_started = false; // the byte-order mark and the separator are decided
    bool m_bom = false;
    std::string m_firstLine; // bytes held until the header line has ended
    std::unique_ptr<RecordReader> m_records;
    char m_separator = ';';
    bool m_headerSeen = false;
    Columns m_columns;
    std::string m_decimal;
    bool m_decimalDecided = false;
    std::vector<Record> m_held; // rows held until the decimal symbol is decided
    std::string m_error;
};

// Writing a scored list back in its own dialect: the header with the added columns' headings, then
// each row's cells and added columns. Rows with more cells than the header keep the extra ones
// after the added columns, so that nothing is lost and every added column stays under its heading.
class ListWriter
{
public:
    ListWriter(Dialect dialect, std::string decimalSymbol, std::size_t headerWidth);
    // The bytes of the header line (after the byte-order mark, when the file had one).
    std::string header(const Record& cells) const;
    std::string row(const Row& row) const;

private:
    std::string line(const Record& cells, const std::vector<std::string>& added) const;

    Dialect m_dialect;
    std::string m_decimal;
    std::size_t m_width;
};

} // namespace dovrina::list
