// The practice list read and written back unscored, as dovrina-elenco reads and writes it (both
// passes over the file, the same reader and writer, the file's own cells only): what scoring is
// measured against by bench/elenco.sh.
#include "list/Csv.h"
#include "list/PracticeList.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace dovrina;
    if (argc != 3) {
        std::cerr << "usage: elenco_baseline FILE OUTPUT\n";
        return 2;
    }
    std::vector<char> piece(1 << 20);
    std::ifstream in(argv[1], std::ios::binary);
    list::Utf8Check check;
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        check.feed({ piece.data(), static_cast<std::size_t>(in.gcount()) });
    }
    in.clear();
    in.seekg(0);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    list::ListReader reader(
        check.valid() ? list::Encoding::Utf8 : list::Encoding::Windows1252, { 2026, 1, 1 }, false);
    list::Dialect dialect;
    list::Record header;
    std::string line;
    const list::ListReader::HeaderSink onHeader = [&](const list::Record& cells) { header = cells; };
    const list::ListReader::RowSink onRow = [&](list::Row& row) {
        if (line.empty())
            dialect = reader.dialect(); // once: the line end is known by the first row
        line.clear();
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (i > 0)
                line += dialect.separator;
            list::appendField(line, row.cells[i], dialect.separator);
        }
        line += dialect.lineEnd;
        out << line;
    };
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        if (!reader.feed({ piece.data(), static_cast<std::size_t>(in.gcount()) }, onHeader, onRow))
            return 2;
    }
    return reader.finish(onHeader, onRow) ? 0 : 2;
}
