/*
 * Turns the bytes of a practice list, given in pieces, into scored rows, and turns such rows back
 * into lines. feed() keeps bytes until the header line has ended, picks the separator from it,
 * then passes everything to a RecordReader whose records come back through record(). There the
 * first record settles the columns; later ones wait in m_held until the decimal symbol is known,
 * then go through scored() to the row sink. finish() must follow the last feed(), or held rows
 * would never come out. The first failure stays in m_error, and from then on both calls return
 * false.
 */
#include "list/PracticeList.h"

#include "core/NumberReader.h"
#include "core/PlainText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dovrina::list {

namespace {

// The columns whose numbers tell the decimal symbol.
constexpr Field kNumbers[]
    = { Field::Age, Field::Systolic, Field::Total, Field::Hdl, Field::Triglycerides, Field::Ldl };
// Rows held at most before the decimal symbol is decided without a sign of it.
constexpr std::size_t kRowsToDecide = 1000;
// Bytes held at most while the header line has not ended.
constexpr std::size_t kLongestHeader = 1 << 20;

// Empty both when the list has no such column and when the record is too short to reach it. The
// view points into `cells`, so it lasts only as long as they do.
std::string_view cellOf(const Record& cells, const Columns& columns, Field f)
{
    const int at = columns.of(f);
    return at >= 0 && static_cast<std::size_t>(at) < cells.size()
        ? std::string_view(cells[static_cast<std::size_t>(at)])
        : std::string_view();
}

// A cell's number as the calculator holds it once the program has written it into a field: the
// field shows 15 significant digits, and the calculator reads what it shows. A cell of 15 digits or
// fewer already reads so.
double fieldNumber(std::string_view cell, const std::string& decimal)
{
    // All digits count, leading zeros too: 120,0000000000001 has 16 and goes through the field's
    // text and back, while 120,5 is returned as read. The way through text uses "." on both sides,
    // whatever the list's own symbol.
    const double value = core::readNumber(cell, decimal);
    if (std::isfinite(value)
        && std::ranges::count_if(cell, [](char c) { return c >= '0' && c <= '9'; }) <= 15)
        return value;
    // Not finite: kept so, for the LDL field to know it is written empty; the checks refuse it.
    return std::isfinite(value) ? core::readNumber(core::plainText(value, "."), ".") : value;
}

std::string unreadable(std::string_view what, std::string_view cell)
{
    return "valore " + std::string(what) + " non riconosciuto: " + std::string(trimmed(cell));
}

} // namespace

std::string addedText(const Row& row, Column column, std::string_view decimalSymbol)
{
    // An unreadable cell does not keep score() from filling in figures, so the outcome has to
    // blank the other columns here. The row must have been through scoreRow() first: before that
    // its outcome is empty and its score holds only defaults.
    if (!row.outcome.empty())
        return column == Column::Outcome ? row.outcome : std::string();
    return columnText(row.score, column, decimalSymbol);
}

ListReader::ListReader(Encoding encoding, form::Date today, bool score)
    : m_encoding(encoding)
    , m_today(today)
    , m_score(score)
{ }

void scoreRow(Row& r)
{
    r.score = score(r.patient);
    // A value the calculator refuses comes before an unreadable cell: with a refused age and an
    // unknown sex, only the age message shows.
    r.outcome = !r.score.refusal.empty() ? std::string(r.score.refusal) : r.unreadableCell;
}

Dialect ListReader::dialect() const
{
    Dialect d;
    d.separator = m_separator;
    d.encoding = m_encoding;
    d.byteOrderMark = m_bom;
    // Until the first record has ended there is no line end to report, and the one a new Dialect
    // starts with stays.
    if (m_records && !m_records->firstLineEnd().empty())
        d.lineEnd = m_records->firstLineEnd();
    return d;
}

bool ListReader::feed(std::string_view bytes, const HeaderSink& header, const RowSink& row)
{
    if (!m_error.empty())
        return false;
    // Checked on every piece before any of it is read. UTF-16 text fails here too, since its plain
    // letters carry zero bytes. Rows from earlier pieces have already gone to the sink.
    if (bytes.find('\0') != std::string_view::npos) {
        m_error = std::string(kNotText);
        return false;
    }
    const RecordSink sink = [&](Record& cells) { record(cells, header, row); };
    if (!m_started) {
        m_firstLine.append(bytes);
        // Separator and byte-order mark are judged on the whole first line, however the pieces cut
        // it. Without a line end in the first 1,048,576 bytes, reading starts with what is held.
        if (m_firstLine.find_first_of("\r\n") == std::string::npos && m_firstLine.size() < kLongestHeader)
            return true;
        m_started = true;
        // Taken off before the records are read, or it would stick to the first heading. m_bom
        // remembers it for dialect().
        if (m_encoding == Encoding::Utf8 && m_firstLine.starts_with(kByteOrderMark)) {
            m_bom = true;
            m_firstLine.erase(0, kByteOrderMark.size());
        }
        m_separator = separatorOf(m_firstLine.substr(0, m_firstLine.find_first_of("\r\n")));
        m_records = std::make_unique<RecordReader>(m_separator);
        // The held bytes may run past the header line, so this call can already deliver rows.
        m_records->feed(std::exchange(m_firstLine, {}), sink);
    } else {
        m_records->feed(bytes, sink);
    }
    return m_error.empty();
}

bool ListReader::finish(const HeaderSink& header, const RowSink& row)
{
    if (!m_error.empty())
        return false;
    // Still not started when the file had no line end at all: an empty file, or a lone header
    // line. The steps are those of feed(), without waiting for more.
    if (!m_started) {
        m_started = true;
        if (m_encoding == Encoding::Utf8 && m_firstLine.starts_with(kByteOrderMark)) {
            m_bom = true;
            m_firstLine.erase(0, kByteOrderMark.size());
        }
        m_separator = separatorOf(m_firstLine);
        m_records = std::make_unique<RecordReader>(m_separator);
        m_records->feed(std::exchange(m_firstLine, {}), [&](Record& cells) { record(cells, header, row); });
    }
    // The last record may have no line end and come only now, so the header, the errors and the
    // decimal symbol are looked at after this call.
    m_records->finish([&](Record& cells) { record(cells, header, row); });
    if (m_error.empty() && !m_headerSeen)
        m_error = std::string(kNoHeader);
    if (!m_error.empty())
        return false;
    // Open only when fewer than 1000 rows came and no number among them had a mark. It must be
    // settled before release(), because scored() reads the numbers with it.
    if (!m_decimalDecided) {
        m_decimal = m_separator == ',' ? "." : ",";
        m_decimalDecided = true;
    }
    release(row);
    return true;
}

void ListReader::record(Record& cells, const HeaderSink& header, const RowSink& row)
{
    // One piece can hold many records, and the reader goes on delivering them after the header has
    // failed; they are dropped here.
    if (!m_error.empty())
        return;
    // Converted before the headings are matched, so columns, messages and rows all work on UTF-8.
    // ListWriter converts back.
    if (m_encoding == Encoding::Windows1252)
        for (std::string& cell : cells)
            cell = utf8FromWindows1252(cell);
    if (!m_headerSeen) {
        m_headerSeen = true;
        m_columns = findColumns(cells);
        if (!m_columns.missing.empty()) {
            m_error = m_columns.missing;
            return;
        }
        // With ',' between cells the symbol is known from the header on, so no row is held.
        if (m_separator == ',') {
            m_decimal = ".";
            m_decimalDecided = true;
        }
        header(cells);
        return;
    }
    if (!m_decimalDecided) {
        // The first number cell with a mark decides for the whole list: in 54;130;212,5 the first
        // two say nothing and the third gives ",". A cell with both marks, such as 1.234,5, counts
        // as ",".
        for (const Field f : kNumbers) {
            const std::string_view cell = cellOf(cells, m_columns, f);
            if (cell.find(',') != std::string_view::npos || cell.find('.') != std::string_view::npos) {
                m_decimal = cell.find(',') != std::string_view::npos ? "," : ".";
                m_decimalDecided = true;
                break;
            }
        }
        // The deciding row is held as well, so that release() sends it after the earlier ones and
        // the file's order is kept.
        m_held.push_back(std::move(cells));
        if (!m_decimalDecided && m_held.size() < kRowsToDecide)
            return;
        // The 1000th row without a mark ends the wait, which bounds the memory used; a "." in a
        // later row no longer changes the symbol.
        if (!m_decimalDecided) {
            m_decimal = ",";
            m_decimalDecided = true;
        }
        release(row);
        return;
    }
    Row scoredRow = scored(std::move(cells));
    row(scoredRow);
}

void ListReader::release(const RowSink& row)
{
    for (Record& cells : m_held) {
        Row scoredRow = scored(std::move(cells));
        row(scoredRow);
    }
    m_held.clear();
}

Row ListReader::scored(Record&& cells) const
{
    Row r;
    // Moved first, because the lambdas below read r.cells.
    r.cells = std::move(cells);
    auto cell = [&](Field f) { return cellOf(r.cells, m_columns, f); };
    auto number = [&](Field f) { return fieldNumber(trimmed(cell(f)), m_decimal); };

    Patient& p = r.patient;
    // A filled age cell wins over the birth date, even when it does not read as a number. A birth
    // date that gives no age leaves 0 for the age check to judge.
    if (m_columns.of(Field::Age) >= 0 && !trimmed(cell(Field::Age)).empty())
        p.eta = number(Field::Age);
    else if (m_columns.of(Field::BirthDate) >= 0)
        p.eta = ageFrom(cell(Field::BirthDate), m_today).value_or(0);
    p.sistolica = number(Field::Systolic);
    p.colesterolo = number(Field::Total);
    p.hdl = number(Field::Hdl);
    p.trigliceridi = number(Field::Triglycerides);
    // Any text counts as typed, readable or not, which keeps score() from putting an estimate in
    // its place.
    p.ldlTyped = !trimmed(cell(Field::Ldl)).empty();
    p.ldl = p.ldlTyped ? number(Field::Ldl) : 0;

    // The boxes: a cell the calculator has no state for stops the row, after the values' checks.
    std::string& problem = r.unreadableCell;
    // Keeps the first unreadable cell only, in the order of the calls below, with sex ahead of
    // them. The box then counts as off, and the outcome hides the figures worked out from it.
    auto box = [&](Field f, std::string_view what) {
        const std::optional<bool> yes = yesFrom(cell(f));
        if (!yes && problem.empty())
            problem = unreadable(what, cell(f));
        return yes.value_or(false);
    };
    const std::optional<bool> male = maleFrom(cell(Field::Sex));
    if (!male)
        problem = unreadable("sesso", cell(Field::Sex));
    p.maschio = male.value_or(true);
    p.fumo = box(Field::Smoker, "fumo");
    p.diabete = box(Field::Diabetes, "diabete");
    p.ivs = box(Field::Ivs, "IVS");
    p.cardIsch = box(Field::IschaemicHeartDisease, "cardiopatia ischemica");
    p.treated = box(Field::Treatment, "terapia antipertensiva");
    // Not one of the calculator's boxes: an unreadable cell counts as no and does not stop the
    // row.
    r.onStatin = yesFrom(cell(Field::Statin)).value_or(false);

    if (m_score)
        scoreRow(r);
    return r;
}

ListWriter::ListWriter(Dialect dialect, std::string decimalSymbol, std::size_t headerWidth)
    : m_dialect(std::move(dialect))
    , m_decimal(std::move(decimalSymbol))
    , m_width(headerWidth)
{ }

std::string ListWriter::line(const Record& cells, const std::vector<std::string>& added) const
{
    std::string out;
    bool first = true;
    auto field = [&](std::string_view text) {
        if (!std::exchange(first, false))
            out += m_dialect.separator;
        appendField(out, text, m_dialect.separator);
    };
    // Short records are filled up to the header's width. With a header of 3, a record of 2 cells
    // gets one empty field before the added columns; one of 5 has its last two written after them.
    for (std::size_t i = 0; i < m_width; ++i)
        field(i < cells.size() ? std::string_view(cells[i]) : std::string_view());
    for (const std::string& text : added)
        field(text);
    for (std::size_t i = m_width; i < cells.size(); ++i)
        field(cells[i]);
    // A record of one empty field would read back as a blank line, which is no record.
    if (out.empty())
        out = "\"\"";
    out += m_dialect.lineEnd;
    // Converted last, as a whole line, since cells and added texts are all UTF-8 until here.
    return m_dialect.encoding == Encoding::Windows1252 ? windows1252FromUtf8(out) : out;
}

std::string ListWriter::header(const Record& cells) const
{
    std::vector<std::string> headings(kColumnHeadings.begin(), kColumnHeadings.end());
    return line(cells, headings);
}

std::string ListWriter::row(const Row& r) const
{
    std::vector<std::string> added;
    added.reserve(kColumns);
    // Relies on Column running from 0 in the same order as kColumnHeadings, which header() writes.
    for (int c = 0; c < kColumns; ++c)
        added.push_back(addedText(r, static_cast<Column>(c), m_decimal));
    return line(r.cells, added);
}

} // namespace dovrina::list
