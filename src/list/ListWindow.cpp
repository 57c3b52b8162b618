/*
 * Carries a patient list from file to window, into the calculator and out to a new file.
 * readListFile returns a Loaded that is cancelled, holds an error or holds a table, and show()
 * takes over only the last kind. From then on m_table is the shared state: filtering and sorting
 * change it and have the peer display it again, openRow and exportText read it by shown position,
 * and closed() drops it. Without a table or a peer the methods do less or nothing.
 */
#include "list/ListWindow.h"

#include "core/PlainText.h"
#include "form/CuoreForm.h"
#include "form/Layout.h"
#include "form/Unit1.h"

#include <utility>

namespace dovrina::list {

namespace {

// The file's name for a message: what follows the last separator of its path.
std::string nameOf(const std::string& path)
{
    // Both kinds of slash count as separators; a path with neither is already the name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What an export proposes: the file's name with " - punteggi" before its extension.
std::string suggestedName(const std::string& path)
{
    std::string name = nameOf(path);
    // "pazienti.csv" becomes "pazienti - punteggi.csv". A name without a dot is kept whole, as
    // substr takes npos for "to the end", and gets ".csv".
    const std::size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? ".csv" : name.substr(dot);
    return name.substr(0, dot) + " - punteggi" + extension;
}

} // namespace

std::string windowCaption()
{
    return std::string(kWindowHeading) + " - " + std::string(form::layout::windowCaption());
}

// Reads the file twice: the encoding has to be known before the first record is split, yet a byte
// near the end can still settle it. The first pass also adds up the size that progress is measured
// against. The caller should look at cancelled and error before using the table, which is built
// only when both passes succeed.
Loaded readListFile(ListFiles& files, const std::string& path, form::Date today,
    const std::atomic<bool>* cancel, const std::function<void(double)>& progress)
{
    Loaded out;
    out.path = path;
    // A null cancel means the reading can't be stopped. The flag is atomic, so another thread may
    // set it while the file is being read.
    auto stopped = [&] { return cancel && cancel->load(); };
    const std::string unreadable = "Impossibile leggere il file " + nameOf(path);

    // First whether it is UTF-8 and text at all: one byte anywhere decides.
    Utf8Check check;
    bool text = true;
    std::size_t total = 0;
    std::string error;
    const bool read = files.read(
        path,
        [&](std::string_view bytes) {
            check.feed(bytes);
            // A zero byte doesn't belong in a CSV text; UTF-16, for one, has them in plain Latin
            // letters.
            text = text && bytes.find('\0') == std::string_view::npos;
            total += bytes.size();
            return !stopped();
        },
        error);
    // Asked before the result of the read, so that a reading the user stopped ends quietly and not
    // as an unreadable file.
    if (stopped()) {
        out.cancelled = true;
        return out;
    }
    if (!read) {
        out.error = unreadable + (error.empty() ? "." : ": " + error);
        return out;
    }
    if (!text) {
        out.error = std::string(kNotText);
        return out;
    }

    ListReader reader(check.valid() ? Encoding::Utf8 : Encoding::Windows1252, today);
    std::vector<Row> rows;
    std::size_t done = 0;
    const ListReader::HeaderSink header = [&](const Record& cells) { out.header = cells; };
    // Moves the row out of the reader's hands, so the cells aren't copied for each line.
    const ListReader::RowSink row = [&](Row& r) { rows.push_back(std::move(r)); };
    bool ok = true;
    const bool readAgain = files.read(
        path,
        [&](std::string_view bytes) {
            done += bytes.size();
            if (progress && total > 0)
                progress(static_cast<double>(done) / static_cast<double>(total));
            ok = reader.feed(bytes, header, row);
            // A false from the reader ends the pass early; ok remembers it for the check below.
            return ok && !stopped();
        },
        error);
    if (stopped()) {
        out.cancelled = true;
        return out;
    }
    if (!readAgain) {
        out.error = unreadable + (error.empty() ? "." : ": " + error);
        return out;
    }
    // finish is left out when feed has already failed, and the reader's own message is reported in
    // either case.
    if (!ok || !reader.finish(header, row)) {
        out.error = reader.error();
        return out;
    }
    out.dialect = reader.dialect();
    out.decimalSymbol = reader.decimalSymbol();
    out.table = std::make_unique<Table>(
        out.header, std::move(rows), out.decimalSymbol, reader.columns().of(Field::Statin) >= 0);
    return out;
}

ListWindow::ListWindow(form::Desktop& desktop, ListFiles& files)
    : m_desktop(desktop)
    , m_files(files)
{ }

void ListWindow::attach(ListPeer* peer)
{
    m_peer = peer;
}

// Keeps just the addresses, so both forms must live as long as openRow may be called.
void ListWindow::follow(TForm1& calculator, form::CuoreForm& cuore)
{
    m_calculator = &calculator;
    m_cuore = &cuore;
}

void ListWindow::openFile()
{
    if (!m_peer)
        return;
    const std::optional<std::string> path = m_peer->chooseFileToOpen();
    if (!path)
        return;
    // Runs here without a cancel flag or progress, so the call returns when the whole file is
    // read.
    show(readListFile(m_files, *path, m_desktop.today()));
}

void ListWindow::show(Loaded loaded)
{
    // The members are replaced only after both checks, so a cancelled or failed load leaves the
    // list now on show untouched.
    if (loaded.cancelled)
        return;
    if (!loaded.error.empty()) {
        if (m_peer)
            m_peer->showMessage(loaded.error, windowCaption());
        return;
    }
    m_table = std::move(loaded.table);
    m_path = std::move(loaded.path);
    m_dialect = std::move(loaded.dialect);
    m_decimal = std::move(loaded.decimalSymbol);
    m_header = std::move(loaded.header);
    // The new table comes in unfiltered, and filters set for the previous list must not seem to
    // apply to it.
    m_filters = {};
    if (!m_peer)
        return;
    m_peer->display(*m_table);
    m_peer->bringToFront();
}

void ListWindow::setFilters(const Filters& filters)
{
    m_filters = filters;
    if (!m_table)
        return;
    m_table->filter(filters);
    if (m_peer)
        m_peer->display(*m_table);
}

void ListWindow::sortBy(std::size_t column, bool ascending)
{
    if (!m_table)
        return;
    m_table->sortBy(column, ascending);
    if (m_peer)
        m_peer->display(*m_table);
}

// The index counts rows as shown, after filtering and sorting, and not their place in the file.
// One past the end, as from a stale selection, is ignored.
void ListWindow::openRow(std::size_t shownIndex)
{
    if (!m_table || shownIndex >= m_table->shownCount() || !m_calculator || !m_cuore)
        return;
    const Row& row = m_table->shownRow(shownIndex);
    // Numbers go into the boxes with the desktop's decimal symbol, whereas an export uses
    // m_decimal, the one of the file.
    enterIntoCalculator(*m_calculator, *m_cuore, row.patient, m_desktop.decimalSymbol());
    // A cell the calculator has no box for: the row went in with the box's default, and says so.
    if (row.score.refusal.empty() && !row.unreadableCell.empty() && m_peer)
        m_peer->showMessage(row.unreadableCell, windowCaption());
}

// Writes the rows on show, in the order shown, so filters and sorting shape the export too.
// Separator, byte-order mark and decimal symbol follow the file the list came from.
std::string ListWindow::exportText() const
{
    if (!m_table)
        return {};
    const ListWriter writer(m_dialect, m_decimal, m_header.size());
    std::string text = (m_dialect.byteOrderMark ? std::string(kByteOrderMark) : "") + writer.header(m_header);
    for (std::size_t i = 0; i < m_table->shownCount(); ++i)
        text += writer.row(m_table->shownRow(i));
    return text;
}

void ListWindow::exportList()
{
    if (!m_table || !m_peer)
        return;
    const std::optional<std::string> path = m_peer->chooseFileToSave(suggestedName(m_path));
    if (!path)
        return;
    // Must come before the write, which would otherwise replace the list the scores were made
    // from.
    if (m_files.sameFile(*path, m_path)) {
        m_peer->showMessage(std::string(kCannotOverwrite), windowCaption());
        return;
    }
    std::string error;
    if (!m_files.write(*path, exportText(), error))
        m_peer->showMessage(
            "Impossibile scrivere il file " + nameOf(*path) + (error.empty() ? "." : ": " + error),
            windowCaption());
}

void ListWindow::close()
{
    if (m_peer)
        m_peer->closeWindow(); // the peer reports closed()
    else
        closed();
}

// Harmless to call twice. With m_table gone, the methods that work on rows return at their first
// test until show() brings another list.
void ListWindow::closed()
{
    // Health data: nothing of the list outlives its window.
    m_table.reset();
    m_header.clear();
    m_path.clear();
    m_filters = {};
}

// Fills the form through its own controls, as if the values had been typed, and ends with a click.
// Numbers become text with the given decimal symbol.
void enterIntoCalculator(TForm1& f, form::CuoreForm& cuore, const Patient& p, const std::string& symbol)
{
    auto text = [&](double value) { return core::plainText(value, symbol); };
    f.Edit1->setText(text(p.eta));
    f.Edit2->setText(text(p.sistolica));
    f.Edit3->setText(text(p.colesterolo));
    f.Edit4->setText(text(p.hdl));
    f.Edit5->setText(text(p.trigliceridi));
    if (p.ldlTyped)
        f.Edit6->setText(text(p.ldl));
    (p.maschio ? f.RadioButton1 : f.RadioButton2)->setChecked(true);
    f.CheckBox1->setChecked(p.fumo);
    f.CheckBox2->setChecked(p.diabete);
    f.CheckBox3->setChecked(p.ivs);
    f.CheckBox4->setChecked(p.cardIsch);
    cuore.treatment().setChecked(p.treated);
    // Comes last, so that what the click sets off finds this patient's boxes and ticks in place
    // and not a mixture with the previous one's.
    f.calcola1->userClicked();
}

} // namespace dovrina::list
