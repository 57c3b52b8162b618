#pragma once

// What the practice list's tests and its fuzz target share: a file read as the window and the
// command line read it (in pieces, then written back), and a row's values entered into the real
// calculator as the program writes them, then F5.

#include "form/CuoreForm.h"
#include "form/Unit1.h"
#include "list/ListWindow.h"
#include "list/PracticeList.h"

#include <string>
#include <string_view>
#include <vector>

namespace practice {

struct Read {
    bool ok = false;
    std::string error;
    dovrina::list::Record header;
    std::vector<dovrina::list::Row> rows;
    dovrina::list::Dialect dialect;
    std::string decimal; // the file's decimal symbol, which the written list uses
    std::string written; // the list written back, byte-order mark included
};

// Reads `bytes` in pieces of `piece` bytes (0: at once), dating birth dates on `today`, then writes
// it back as the export does.
inline Read readList(std::string_view bytes, std::size_t piece, dovrina::form::Date today)
{
    using namespace dovrina::list;
    Utf8Check check;
    check.feed(bytes);
    ListReader reader(check.valid() ? Encoding::Utf8 : Encoding::Windows1252, today);
    Read r;
    const ListReader::HeaderSink header = [&](const Record& cells) { r.header = cells; };
    const ListReader::RowSink row = [&](Row& got) { r.rows.push_back(got); };
    bool ok = true;
    if (piece == 0)
        ok = reader.feed(bytes, header, row);
    for (std::size_t at = 0; piece > 0 && ok && at < bytes.size(); at += piece)
        ok = reader.feed(bytes.substr(at, piece), header, row);
    r.ok = ok && reader.finish(header, row);
    r.error = reader.error();
    r.dialect = reader.dialect();
    r.decimal = reader.decimalSymbol();
    if (r.ok) {
        const ListWriter writer(r.dialect, r.decimal, r.header.size());
        r.written = (r.dialect.byteOrderMark ? std::string(kByteOrderMark) : "") + writer.header(r.header);
        for (const Row& got : r.rows)
            r.written += writer.row(got);
    }
    return r;
}

// The patient entered into the calculator as opening its row does, then F5.
inline void enter(
    TForm1& f, dovrina::form::CuoreForm& cuore, const dovrina::list::Patient& p, const std::string& symbol)
{
    dovrina::list::enterIntoCalculator(f, cuore, p, symbol);
}

// Whether the report's advice puts the patient in the criteria for statins or says they are indicated.
inline bool advisesStatins(const std::string& report)
{
    return report.find("nei criteri per trattamento con statine") != std::string::npos
        || report.find("statine indicate") != std::string::npos;
}

} // namespace practice
