// dovrina-elenco FILE [OUTPUT]: a practice list scored as the window scores it, written as its
// "esporta" writes it, to OUTPUT or to standard output. A row the calculator refuses keeps its
// message (exit code 0); a file that cannot be read as a list exits 2 with the window's message.
// It streams: memory stays flat however long the list.
#include "list/Csv.h"
#include "list/PracticeList.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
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

    list::ListReader reader(encoding, today());
    if (!bytes.text) {
        reader.feed(std::string_view("\0", 1), {}, {}); // the reader says it as the window does
        return refuse(reader.error());
    }
    list::Record headerCells;
    std::unique_ptr<list::ListWriter> writer;
    const bool progress = DOVRINA_ISATTY(DOVRINA_FILENO(stderr)) != 0;
    long rows = 0;
    // The header is written with the first row: by then the first line end is known whole, and the
    // decimal symbol decided.
    auto start = [&] {
        writer = std::make_unique<list::ListWriter>(
            reader.dialect(), reader.decimalSymbol(), headerCells.size());
        if (reader.dialect().byteOrderMark)
            out << list::kByteOrderMark;
        out << writer->header(headerCells);
    };
    const list::ListReader::HeaderSink header = [&](const list::Record& cells) { headerCells = cells; };
    const list::ListReader::RowSink row = [&](list::Row& r) {
        if (!writer)
            start();
        out << writer->row(r);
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
