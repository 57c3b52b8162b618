/*
 * Checks CSV text in both directions: records split out of text, the separator and the encoding
 * told from the content, and fields written so that they read back the same. The helper read()
 * drives a RecordReader, which takes text through feed(), passes records to a sink and needs
 * finish() once the text is over. RecordReader and Utf8Check both carry state between calls, so
 * the same input is given whole and byte by byte, and the answers must agree.
 */
#include "list/Csv.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace dovrina::list;

namespace {

// A piece of 0 feeds the text in one call; any other value cuts it into pieces of that many bytes,
// the last one shorter where the length does not divide.
std::vector<Record> read(std::string_view text, char separator = ';', std::size_t piece = 0)
{
    RecordReader reader(separator);
    std::vector<Record> records;
    const RecordSink sink = [&](Record& r) { records.push_back(r); };
    if (piece == 0) {
        reader.feed(text, sink);
    } else {
        for (std::size_t at = 0; at < text.size(); at += piece)
            reader.feed(text.substr(at, piece), sink);
    }
    // Text such as "a;b\r\n1;2" ends without a line break, and a quote may still be open; the
    // reader learns that the last record is over only here.
    reader.finish(sink);
    return records;
}

TEST(Csv, RecordsAsRfc4180ReadsThem)
{
    const struct {
        const char* name;
        std::string_view text;
        std::vector<Record> records;
    } cases[] = {
        { "plain, LF", "a;b\n1;2\n", { { "a", "b" }, { "1", "2" } } },
        { "CR LF, no end", "a;b\r\n1;2", { { "a", "b" }, { "1", "2" } } },
        { "lone CR", "a;b\r1;2\r", { { "a", "b" }, { "1", "2" } } },
        { "blank lines skipped", "a\n\n\r\n1\n", { { "a" }, { "1" } } },
        { "empty fields kept", ";x;\n", { { "", "x", "" } } },
        { "quoted separator, quote, line break", "\"a;b\";\"say \"\"hi\"\"\";\"two\r\nlines\"\n",
            { { "a;b", "say \"hi\"", "two\r\nlines" } } },
        { "an empty quoted field is a record", "\"\"\n", { { "" } } },
        { "a quote inside a plain field stays", "5\"3;x\n", { { "5\"3", "x" } } },
        { "unterminated quote keeps the rest", "\"abc\ndef", { { "abc\ndef" } } },
    };
    // Single bytes part a CR from its LF and a doubled quote in the middle, so the reader must
    // remember where it stood.
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.text), c.records) << c.name;
        // Fed a byte at a time, the same records.
        EXPECT_EQ(read(c.text, ';', 1), c.records) << c.name << " (byte by byte)";
    }
}

TEST(Csv, TheHeaderDecidesTheSeparator)
{
    EXPECT_EQ(separatorOf("cognome;nome;età;PAS"), ';');
    EXPECT_EQ(separatorOf("cognome,nome,età,PAS"), ',');
    EXPECT_EQ(separatorOf("cognome\tnome\tetà"), '\t');
    EXPECT_EQ(separatorOf("\"cognome, nome\";età;PAS"), ';'); // commas inside quotes do not count
    EXPECT_EQ(separatorOf("età"), ';');
    EXPECT_EQ(separatorOf("a;b,c"), ';'); // a tie: the Italian default
}

TEST(Csv, LineEndAsTheFirstRecordEndsIt)
{
    RecordReader reader(';');
    const RecordSink sink = [](Record&) {};
    // After the lone CR the line end is still open: it could be "\r" or "\r\n". The LF that opens
    // the next piece settles it, and must not count as a blank line.
    reader.feed("a;b\r", sink);
    reader.feed("\n1;2\n", sink);
    EXPECT_EQ(reader.firstLineEnd(), "\r\n");
}

TEST(Csv, Utf8OrWindows1252)
{
    const struct {
        std::string_view bytes;
        bool utf8;
    } cases[] = {
        { "età;città", true },
        { "et\xE0", false }, // Windows-1252 à
        { "\xC3", false }, // cut short
        { "\xE2\x82\xAC", true }, // €
        { "\xC0\xAF", false }, // overlong
        { "\xED\xA0\x80", false }, // a surrogate
        { "\xF4\x90\x80\x80", false }, // past U+10FFFF
        { "\xF0\x9F\x98\x80", true },
    };
    for (const auto& c : cases) {
        // A sequence cut short, like a single C3, must read as invalid once the bytes are over,
        // though no wrong byte has come.
        Utf8Check whole, pieces;
        whole.feed(c.bytes);
        for (const char b : c.bytes)
            pieces.feed(std::string_view(&b, 1));
        EXPECT_EQ(whole.valid(), c.utf8) << c.bytes;
        EXPECT_EQ(pieces.valid(), c.utf8) << c.bytes;
    }
    // Byte 9D has no character in Windows-1252 and becomes U+009D, while 80 becomes the euro sign.
    // The other way, a four-byte emoji gives one question mark.
    EXPECT_EQ(utf8FromWindows1252("et\xE0 \x80 \x9D"), "età € \xC2\x9D");
    EXPECT_EQ(windows1252FromUtf8("età € 😀"), "et\xE0 \x80 ?");
}

TEST(Csv, WrittenFieldsReadBackUnchanged)
{
    // The seed differs from run to run, so the line printed on failure is what there is to repeat
    // a case from.
    std::mt19937 random { std::random_device {}() };
    // The letters that force quoting are all here. Picking goes by byte, so the two bytes of à may
    // be parted; fields must pass through as plain bytes.
    const std::string alphabet = "ab ;,\t\"\r\n1à";
    for (int round = 0; round < 200; ++round) {
        Record fields(1 + random() % 4);
        for (std::string& f : fields)
            for (std::size_t n = random() % 6; n > 0; --n)
                f += alphabet[random() % alphabet.size()];
        for (const char separator : { ';', ',', '\t' }) {
            std::string line;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (i > 0)
                    line += separator;
                appendField(line, fields[i], separator);
            }
            line += "\r\n";
            const std::vector<Record> back = read(line, separator);
            // A record of one empty field is a blank line, which has no record.
            if (fields.size() == 1 && fields[0].empty())
                EXPECT_TRUE(back.empty());
            else
                EXPECT_EQ(back, std::vector<Record> { fields }) << line;
        }
    }
}

} // namespace
