// dovrina-elenco FILE [OUTPUT]: a practice list scored as the window scores it, written as its
// "esporta" writes it, to OUTPUT or to standard output. A row the calculator refuses keeps its
// message (exit code 0); a file that cannot be read as a list exits 2 with the window's message.
// It streams: memory stays flat however long the list.
#include "list/Csv.h"
#include "list/PracticeList.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define DOVRINA_ISATTY _isatty
#define DOVRINA_FILENO _fileno
#else
#include <unistd.h>
#define DOVRINA_ISATTY isatty
#define DOVRINA_FILENO fileno
#endif

namespace {

using namespace dovrina;

constexpr std::size_t kPiece = 1 << 20;
constexpr long kProgressEvery = 100000;

// A path as UTF-8 text, for a message.
std::string shown(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return { text.begin(), text.end() };
}

int refuse(const std::string& message)
{
    std::cerr << "dovrina-elenco: " << message << '\n';
    return 2;
}

form::Date today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday };
}

// What the whole file is, decided before any row is written, as one byte anywhere may decide it:
// whether it is UTF-8, and whether it is text at all (no NUL byte).
struct Bytes {
    bool utf8 = true;
    bool text = true;
};
Bytes look(std::ifstream& in, std::vector<char>& piece)
{
    list::Utf8Check check;
    Bytes found;
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const std::string_view bytes(piece.data(), static_cast<std::size_t>(in.gcount()));
        check.feed(bytes);
        found.text = found.text && bytes.find('\0') == std::string_view::npos;
    }
    found.utf8 = check.valid();
    return found;
}

// Scores and writes rows on every core but the one reading: batches go to the workers as the file
// is read, and come out in the file's order. A few batches at most are in memory at once.
class Scoring
{
public:
    Scoring(std::ostream& out, unsigned workers)
        : m_out(out)
    {
        for (unsigned i = 0; i < workers; ++i)
            m_workers.emplace_back([this] { work(); });
    }
    ~Scoring() { finish(); }

    // The writer every later row is written with; set before the first row.
    void setWriter(const list::ListWriter* writer) { m_writer = writer; }

    void add(list::Row&& row)
    {
        if (!m_filling)
            m_filling = std::make_shared<Batch>();
        m_filling->rows.push_back(std::move(row));
        if (m_filling->rows.size() == kBatch)
            dispatch();
    }

    // Writes what is left, in order, and ends the workers.
    void finish()
    {
        if (m_filling)
            dispatch();
        std::unique_lock lock(m_mutex);
        while (!m_order.empty())
            writeFront(lock);
        m_stopping = true;
        m_wake.notify_all();
        lock.unlock();
        for (std::thread& t : m_workers)
            t.join();
        m_workers.clear();
    }

private:
    static constexpr std::size_t kBatch = 4096;
    static constexpr std::size_t kBatchesInFlight = 8;

    struct Batch {
        std::vector<list::Row> rows;
        std::string text;
        bool done = false;
    };

    void dispatch()
    {
        std::unique_lock lock(m_mutex);
        m_order.push_back(m_filling);
        if (m_workers.empty()) {
            lock.unlock();
            complete(*m_filling);
            lock.lock();
        } else {
            m_queue.push_back(m_filling);
            m_wake.notify_one();
        }
        m_filling.reset();
        while (!m_order.empty() && (m_order.front()->done || m_order.size() > kBatchesInFlight))
            writeFront(lock);
    }

    void complete(Batch& batch)
    {
        for (list::Row& row : batch.rows) {
            list::scoreRow(row);
            batch.text += m_writer->row(row);
        }
        batch.rows.clear();
        batch.done = true;
    }

    // Waits for the oldest batch and writes it; `lock` is held on entry and on return.
    void writeFront(std::unique_lock<std::mutex>& lock)
    {
        const std::shared_ptr<Batch> front = m_order.front();
        m_done.wait(lock, [&] { return front->done; });
        m_order.pop_front();
        lock.unlock();
        m_out << front->text;
        lock.lock();
    }

    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            const std::shared_ptr<Batch> batch = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            complete(*batch);
            lock.lock();
            m_done.notify_all();
        }
    }

    std::ostream& m_out;
    const list::ListWriter* m_writer = nullptr;
    std::shared_ptr<Batch> m_filling;
    std::mutex m_mutex;
    std::condition_variable m_wake; // work to do, or the end
    std::condition_variable m_done; // a batch completed
    std::deque<std::shared_ptr<Batch>> m_order; // dispatched, in the file's order
    std::deque<std::shared_ptr<Batch>> m_queue; // dispatched, not taken by a worker yet
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

int run(const std::filesystem::path& input, const std::filesystem::path* output)
{
    const std::string unreadable = "Impossibile leggere il file " + shown(input) + ".";
    std::ifstream in(input, std::ios::binary);
    if (!in)
        return refuse(unreadable);
    std::vector<char> piece(kPiece);
    const Bytes bytes = look(in, piece);
    if (in.bad())
        return refuse(unreadable);
    const list::Encoding encoding = bytes.utf8 ? list::Encoding::Utf8 : list::Encoding::Windows1252;
    in.clear();
    in.seekg(0);

    std::error_code same;
    if (output && std::filesystem::equivalent(input, *output, same))
        return refuse("Il file da scrivere è quello letto: scegliere un altro nome.");
    std::ofstream file;
    if (output) {
        file.open(*output, std::ios::binary | std::ios::trunc);
        if (!file)
            return refuse("Impossibile scrivere il file " + shown(*output) + ".");
    }
    std::ostream& out = output ? static_cast<std::ostream&>(file) : std::cout;

    // Read here, scored on the other threads.
    list::ListReader reader(encoding, today(), false);
    if (!bytes.text)
        return refuse(std::string(list::kNotText));
    list::Record headerCells;
    std::unique_ptr<list::ListWriter> writer;
    const bool progress = DOVRINA_ISATTY(DOVRINA_FILENO(stderr)) != 0;
    long rows = 0;
    // The header is written with the first row: by then the first line end is known whole, and the
    // decimal symbol decided.
    // As many workers as cores: the reading thread mostly waits on them.
    Scoring scoring(out, std::max(1u, std::thread::hardware_concurrency()));
    auto start = [&] {
        writer = std::make_unique<list::ListWriter>(
            reader.dialect(), reader.decimalSymbol(), headerCells.size());
        if (reader.dialect().byteOrderMark)
            out << list::kByteOrderMark;
        out << writer->header(headerCells);
        scoring.setWriter(writer.get());
    };
    const list::ListReader::HeaderSink header = [&](const list::Record& cells) { headerCells = cells; };
    const list::ListReader::RowSink row = [&](list::Row& r) {
        if (!writer)
            start();
        scoring.add(std::move(r));
        if (progress && ++rows % kProgressEvery == 0)
            std::cerr << "\rletti " << rows << " pazienti" << std::flush;
    };
    bool ok = true;
    while (ok && in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        ok = reader.feed({ piece.data(), static_cast<std::size_t>(in.gcount()) }, header, row);
    }
    if (ok && in.bad())
        return refuse(unreadable);
    if (ok)
        ok = reader.finish(header, row);
    if (progress && rows >= kProgressEvery)
        std::cerr << "\rletti " << rows << " pazienti\n";
    if (!ok)
        return refuse(reader.error());
    if (!writer)
        start();
    scoring.finish();
    out.flush();
    if (!out)
        return refuse("Scrittura non riuscita.");
    return 0;
}

} // namespace

#ifdef _WIN32
// Wide arguments: a file name in any script reaches the program whole.
int wmain(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdout), _O_BINARY); // the list's own line ends, unchanged
    std::vector<std::filesystem::path> args(argv + 1, argv + argc);
#else
int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> args(argv + 1, argv + argc);
#endif
    if (args.empty() || args.size() > 2) {
        std::cerr
            << "uso: dovrina-elenco FILE [USCITA]\n"
               "Scrive l'elenco di pazienti FILE (CSV) con i punteggi di ogni paziente in USCITA, o sullo "
               "standard output.\n";
        return 2;
    }
    try {
        return run(args[0], args.size() == 2 ? &args[1] : nullptr);
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
}
