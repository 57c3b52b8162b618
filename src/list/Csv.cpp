/*
 * Splits CSV bytes into records, converts text between encodings and writes fields back. Utf8Check
 * and RecordReader take pieces cut anywhere, even inside a character, a quoted field or a CR LF
 * pair, and carry their state in members, so the pieces must come in file order, with valid() or
 * finish() after the last. The conversions work on whole strings instead. appendField adds the
 * quoting that RecordReader takes off.
 */
#include "list/Csv.h"

#include "form/Windows1252.h"

namespace dovrina::list {

namespace {

// Handles code points up to U+FFFF, enough for the char16_t values fromWindows1252 gives. Worked
// through: à is E0 and becomes C3 A0; the euro sign, 20AC, becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

// Once a byte is refused the verdict stays, whatever follows. In Windows-1252 "Età;" the à is the
// single byte E0, which here announces two more; the ';' after it is below A0, so the text is not
// UTF-8.
void Utf8Check::feed(std::string_view bytes)
{
    for (const char ch : bytes) {
        if (!m_valid)
            return;
        const auto b = static_cast<unsigned char>(ch);
        if (m_pending > 0) {
            if (b < m_lowest || b > m_highest) {
                m_valid = false;
                return;
            }
            --m_pending;
            // Only the first continuation byte can have a narrower range, so the full one is
            // restored here, ready for the next byte and for the next lead byte.
            m_lowest = 0x80;
            m_highest = 0xBF;
            continue;
        }
        if (b < 0x80)
            continue;
        // The ranges of RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            m_pending = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_pending = 2;
            if (b == 0xE0)
                m_lowest = 0xA0;
            else if (b == 0xED)
                m_highest = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_pending = 3;
            if (b == 0xF0)
                m_lowest = 0x90;
            else if (b == 0xF4)
                m_highest = 0x8F;
        } else {
            // Lands here: a continuation byte with no lead before it, C0, C1, and F5 upwards.
            m_valid = false;
        }
    }
}

char separatorOf(std::string_view headerLine)
{
    int semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    for (const char c : headerLine) {
        // A doubled quote flips the flag twice and so leaves it as it was.
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == ';')
            ++semicolons;
        else if (c == ',')
            ++commas;
        else if (c == '\t')
            ++tabs;
    }
    // With commas and tabs level and both ahead of semicolons, the comma is taken.
    if (commas > semicolons && commas >= tabs)
        return ',';
    if (tabs > semicolons && tabs > commas)
        return '\t';
    return ';';
}

RecordReader::RecordReader(char separator)
    : m_separator(separator)
{ }

void RecordReader::endField()
{
    // The move leaves m_field in an unspecified state; the clear makes it empty for the next
    // field.
    m_record.push_back(std::move(m_field));
    m_field.clear();
}

void RecordReader::endRecord(const RecordSink& sink, std::string_view lineEnd)
{
    if (m_firstLineEnd.empty() && !lineEnd.empty())
        m_firstLineEnd = lineEnd;
    // endField here adds the last field, which no separator closes: "a;" gives two fields, the
    // second empty. The sink gets the record itself and may move its strings out, as it is cleared
    // right after.
    if (m_recordStarted) {
        endField();
        sink(m_record);
    }
    m_record.clear();
    m_field.clear();
    m_recordStarted = false;
    m_state = State::FieldStart;
}

void RecordReader::feed(std::string_view bytes, const RecordSink& sink)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        switch (m_state) {
        case State::AfterCr:
            // A CR ended the record; an LF right after it belongs to that line end.
            m_state = State::FieldStart;
            if (c == '\n') {
                // endRecord could only note the CR, since the LF may arrive with the next piece;
                // the LF completes the note.
                if (m_firstLineEnd == "\r")
                    m_firstLineEnd = "\r\n";
                continue;
            }
            [[fallthrough]];
        case State::FieldStart:
            // A quote opens a quoted field only as its first byte. Further in, it is ordinary
            // text, and the plain run below goes straight over it.
            if (c == '"') {
                m_state = State::Quoted;
                m_recordStarted = true;
                continue;
            }
            [[fallthrough]];
        case State::Plain:
            if (c == m_separator) {
                m_recordStarted = true;
                endField();
                m_state = State::FieldStart;
            } else if (c == '\r') {
                endRecord(sink, "\r");
                m_state = State::AfterCr;
            } else if (c == '\n') {
                endRecord(sink, "\n");
            } else {
                // A run of plain bytes at once: most of a file is these.
                std::size_t end = i + 1;
                while (end < bytes.size() && bytes[end] != m_separator && bytes[end] != '\r'
                    && bytes[end] != '\n')
                    ++end;
                m_field.append(bytes.substr(i, end - i));
                // Stops on the last byte taken, because the loop's own ++i steps to the next one.
                i = end - 1;
                m_recordStarted = true;
                m_state = State::Plain;
            }
            break;
        case State::Quoted:
            if (c == '"') {
                // Whether this quote closes the field or is half of a doubled one depends on the
                // next byte, perhaps in the next piece, so the question is kept as a state.
                m_state = State::QuoteInQuoted;
            } else {
                std::size_t end = i + 1;
                while (end < bytes.size() && bytes[end] != '"')
                    ++end;
                m_field.append(bytes.substr(i, end - i));
                i = end - 1;
            }
            break;
        case State::QuoteInQuoted:
            if (c == '"') {
                m_field += '"'; // "" inside quotes
                m_state = State::Quoted;
            } else {
                // The closing quote; anything before the next separator is kept as written.
                m_state = State::Plain;
                // Has the same byte looked at again as plain text, so a separator or line end
                // after the quote does its work. At i = 0 the unsigned index wraps and ++i brings
                // it back to 0. The field "a;b"c comes out as a;bc.
                --i;
            }
            break;
        }
    }
}

void RecordReader::finish(const RecordSink& sink)
{
    // After a CR the record has already gone to the sink. A quote still open at the end of the
    // file gives up what it has collected as the last field.
    if (m_state != State::AfterCr)
        endRecord(sink, {});
    m_state = State::FieldStart;
}

std::string utf8FromWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else
            appendUtf8(out, form::fromWindows1252(ch));
    }
    return out;
}

std::string windows1252FromUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // A byte that starts no complete sequence is taken as a code point by itself, one byte
        // long, so the loop always moves on.
        char32_t c = b;
        std::size_t length = 1;
        if (b >= 0xC0 && b < 0xE0 && i + 1 < text.size()) {
            // Joins five bits of the lead with six of the next byte: è is C3 A8, and 3 << 6 | 28
            // hex gives E8.
            c = ((b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            length = 2;
        } else if (b >= 0xE0 && b < 0xF0 && i + 2 < text.size()) {
            c = ((b & 0x0F) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6)
                | (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            length = 3;
        } else if (b >= 0xF0) {
            c = 0x110000; // beyond the code page
            length = b >= 0xF0 && i + 3 < text.size() ? 4 : 1;
        }
        i += length;
        // One UTF-16 unit: past the Basic Multilingual Plane there is nothing the code page has.
        out += c <= 0xFFFF ? form::toWindows1252(static_cast<char16_t>(c)) : '?';
    }
    return out;
}

void appendField(std::string& out, std::string_view field, char separator)
{
    // The emptiness test comes first because front() and back() need at least one character.
    bool quote = !field.empty() && (field.front() == ' ' || field.back() == ' ');
    for (std::size_t i = 0; i < field.size() && !quote; ++i) {
        const char c = field[i];
        quote = c == separator || c == '"' || c == '\r' || c == '\n';
    }
    if (!quote) {
        out += field;
        return;
    }
    out += '"';
    // For example 5" is written as "5""".
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace dovrina::list
