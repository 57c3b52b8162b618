#pragma once

// The CSV files practice programs and spreadsheets write, read and written without any toolkit, in
// pieces so that a file of any size goes through in little memory. Written here rather than taken
// from a library: the Windows build is cross-compiled, and no CSV reader is packaged for both.
//
// What is read: fields separated by ';', ',' or TAB (the header line decides which), quoted as
// RFC 4180 allows (a quoted field may hold the separator, line breaks and "" for a quote), records
// ended by CR LF, LF or a lone CR; UTF-8 with or without a byte-order mark, or Windows-1252 when the
// bytes are not UTF-8. Text is UTF-8 once read.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dovrina::list {

enum class Encoding { Utf8, Windows1252 };

// How a file was written, so that what is written back is written the same way.
struct Dialect {
    char separator = ';';
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    std::string lineEnd = "\r\n"; // as the first record ends; CR LF when it ends the file
};

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether bytes are UTF-8 throughout, fed in pieces of any size.
class Utf8Check
{
public:
    void feed(std::string_view bytes);
    // After the last piece: true when every sequence was whole and well formed.
    bool valid() const { return m_valid && m_pending == 0; }

private:
    bool m_valid = true;
    int m_pending = 0; // continuation bytes still due
    unsigned m_lowest = 0x80, m_highest = 0xBF; // the range the next continuation byte must be in
};

// The separator the header line uses: of ';', ',' and TAB, the one found most often outside
// quotes; ';' (the Italian default) on a tie or when none is found.
char separatorOf(std::string_view headerLine);

using Record = std::vector<std::string>;
using RecordSink = std::function<void(Record& fields)>;

// Splits bytes into records, fed in pieces of any size. A blank line (nothing between two line
// ends) is no record. The fields' text is what the file holds, quotes taken off.
class RecordReader
{
public:
    explicit RecordReader(char separator);
    void feed(std::string_view bytes, const RecordSink& sink);
    // After the last piece: the record the file ends in without a line end.
    void finish(const RecordSink& sink);
    // The first record's line end as the file has it; empty before one ended.
    const std::string& firstLineEnd() const { return m_firstLineEnd; }

private:
    void endField();
    void endRecord(const RecordSink& sink, std::string_view lineEnd);

    char m_separator;
    enum class State { FieldStart, Plain, Quoted, QuoteInQuoted, AfterCr } m_state = State::FieldStart;
    Record m_record;
    std::string m_field;
    bool m_recordStarted = false; // any byte of the record seen, a quote included
    std::string m_firstLineEnd;
};

// Windows-1252 bytes as UTF-8 (the five unassigned bytes as the C1 controls of their number).
std::string utf8FromWindows1252(std::string_view bytes);
// UTF-8 as Windows-1252, a character it lacks as '?'.
std::string windows1252FromUtf8(std::string_view text);

// Appends `field` to a record being written: in quotes, its quotes doubled, when it holds the
// separator, a quote, a line break, or blanks at either end that a reader might trim.
void appendField(std::string& out, std::string_view field, char separator);

} // namespace dovrina::list
