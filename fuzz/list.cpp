// A practice list of any bytes (encodings, quotes, separators, huge fields, binary), read in pieces
// the input chooses, scored, written back and read again.
//
// Input: a byte choosing the size of the pieces (0: the whole file at once), then the file.
//
// Properties:
// - no crash, no sanitizer report;
// - the pieces change nothing: the same header, rows and written bytes as the whole file read at once;
// - a file that reads as a list writes back to bytes that read as the same list: the same header and
//   rows, every cell unchanged, every added column the same text;
// - a scored row (the first few of each file) is what the calculator gives for it: its values
//   written into the real form as the program writes them, then F5, with the goals and CUORE
//   windows following.

#include "FuzzInput.h"

#include "common/PracticeLists.h"
#include "form/CuoreForm.h"
#include "form/GoalsForm.h"
#include "form/Unit1.h"
#include "list/PracticeList.h"

#include <memory>
#include <string>
#include <vector>

using namespace dovrina;

namespace {

constexpr form::Date kToday { 2026, 12, 18 };
// The rows of each file compared with the calculator: the form is slow beside the list.
constexpr std::size_t kRowsInTheForm = 3;

practice::Read readList(std::string_view bytes, std::size_t piece)
{
    return practice::readList(bytes, piece, kToday);
}

class Desktop : public form::Desktop
{
public:
    bool shiftDown() const override { return false; }
    bool moveFocus(bool) override { return false; }
    void showMessage(const std::string& text, const std::string&) override { box = text; }
    void copyToClipboard(const std::string&) override { }
    std::string decimalSymbol() const override { return ","; }
    void closeWindow() override { }
    form::Date today() const override { return kToday; }
    std::string box;
};

// The row's values written into the calculator as the program writes them, then F5.
void checkInTheForm(const list::Row& row)
{
    if (!row.outcome.empty() && row.score.refusal.empty())
        return; // a cell the calculator has no box state for: it never reaches the form
    const list::Patient& p = row.patient;
    Desktop desktop;
    resetCalculatorState();
    TForm1 f(desktop);
    form::GoalsForm goals(desktop);
    goals.follow(f);
    goals.open();
    form::CuoreForm cuore(desktop);
    cuore.follow(f);
    cuore.open();
    practice::enter(f, cuore, p, ",");

    auto column = [&](list::Column c) { return list::addedText(row, c, ","); };
    FUZZ_CHECK(column(list::Column::Outcome) == desktop.box,
        "outcome " + fuzz::quoted(column(list::Column::Outcome)) + ", the form's box "
            + fuzz::quoted(desktop.box));
    if (!desktop.box.empty())
        return;
    const form::GoalsView& g = goals.view();
    FUZZ_CHECK(g.complete && column(list::Column::FiveYears) == g.rows.front().fiveYears
            && column(list::Column::TenYears) == g.rows.front().tenYears
            && column(list::Column::CardiovascularAge) == g.age,
        "risks " + column(list::Column::FiveYears) + " " + column(list::Column::TenYears) + " "
            + column(list::Column::CardiovascularAge));
    FUZZ_CHECK(column(list::Column::LdlUsed) == f.Edit6->text(),
        "LDL " + fuzz::quoted(column(list::Column::LdlUsed)) + ", the field "
            + fuzz::quoted(f.Edit6->text()));
    const std::string& report = f.Memo1->text();
    const bool advised = report.find("nei criteri per trattamento con statine") != std::string::npos
        || report.find("statine indicate") != std::string::npos;
    FUZZ_CHECK(
        column(list::Column::Statins) == (advised ? "sì" : "no"), "statine, report " + fuzz::quoted(report));
    const form::CuoreView& c = cuore.view();
    FUZZ_CHECK(column(list::Column::Cuore) == (c.scored ? c.riskFigure : c.reason),
        "CUORE " + fuzz::quoted(column(list::Column::Cuore)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Bytes in(data, size);
    const std::size_t piece = in.byte();
    const std::string file = in.rest();

    const practice::Read whole = readList(file, 0);
    const practice::Read pieces = readList(file, piece);
    // A file that fails may fail after its first pieces gave a header: only the failure must agree.
    FUZZ_CHECK(pieces.ok == whole.ok
            && (!whole.ok
                || (pieces.header == whole.header && pieces.rows.size() == whole.rows.size()
                    && pieces.written == whole.written)),
        "pieces of " + std::to_string(piece) + " read otherwise than the whole file");
    if (!whole.ok)
        return 0;

    const practice::Read back = readList(whole.written, 0);
    FUZZ_CHECK(back.ok && back.header.size() >= whole.header.size() && back.rows.size() == whole.rows.size(),
        "the list written back reads as " + std::to_string(back.rows.size()) + " rows, not "
            + std::to_string(whole.rows.size()));
    for (std::size_t i = 0; i < whole.header.size(); ++i)
        FUZZ_CHECK(back.header[i] == whole.header[i],
            "heading " + std::to_string(i) + " " + fuzz::quoted(back.header[i]));
    for (std::size_t r = 0; r < whole.rows.size(); ++r) {
        const list::Row& was = whole.rows[r];
        const list::Row& now = back.rows[r];
        const std::size_t width = whole.header.size();
        for (std::size_t c = 0; c < was.cells.size(); ++c) {
            // Extra cells come back after the added columns.
            const std::size_t at = c < width ? c : c + list::kColumns;
            FUZZ_CHECK(at < now.cells.size() && now.cells[at] == was.cells[c],
                "row " + std::to_string(r) + " cell " + std::to_string(c) + " " + fuzz::quoted(was.cells[c])
                    + " written back as "
                    + (at < now.cells.size() ? fuzz::quoted(now.cells[at]) : "nothing"));
        }
        for (int k = 0; k < list::kColumns; ++k) {
            const std::string expected = list::addedText(was, static_cast<list::Column>(k), whole.decimal);
            const std::size_t at = width + static_cast<std::size_t>(k);
            FUZZ_CHECK(at < now.cells.size() && now.cells[at] == expected,
                "row " + std::to_string(r) + " added column " + std::to_string(k) + " "
                    + fuzz::quoted(expected));
        }
        if (r < kRowsInTheForm)
            checkInTheForm(was);
    }
    return 0;
}
