// The practice list's window on fakes: a list opened through the dialog, rows opened into the real
// calculator, the export, and files that are no list.
#include "form/FakeDesktop.h"

#include "common/PracticeLists.h"
#include "form/CuoreForm.h"
#include "form/Layout.h"
#include "form/Unit1.h"
#include "list/ListWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace dovrina;
using namespace dovrina::list;

namespace {

// Files in memory, handed over in small pieces as a disk would in large ones.
class FakeFiles : public ListFiles
{
public:
    // Returns false, with a reason, only for a path that is not in the map. A callback that asks
    // to stop ends the reading early but still counts as success, so stopping is not mistaken for
    // a read error.
    bool read(const std::string& path, const std::function<bool(std::string_view)>& piece,
        std::string& error) override
    {
        ++reads;
        const auto found = files.find(path);
        if (found == files.end()) {
            error = "File non trovato";
            return false;
        }
        const std::string& bytes = found->second;
        // Seven bytes cut through cells, line ends and two-byte letters, so the code that reads
        // the list has to join them again.
        for (std::size_t at = 0; at < bytes.size(); at += 7)
            if (!piece(std::string_view(bytes).substr(at, 7)))
                break;
        return true;
    }
    bool write(const std::string& path, std::string_view bytes, std::string& error) override
    {
        // This prefix plays a folder that refuses writing; nothing is stored for such a path.
        if (path.starts_with("/sola-lettura/")) {
            error = "Accesso negato";
            return false;
        }
        files[path] = std::string(bytes);
        return true;
    }
    bool sameFile(const std::string& a, const std::string& b) override { return a == b; }

    std::map<std::string, std::string> files;
    int reads = 0;
};

// Stands in for the window on screen: answers the dialogs from toOpen and toSave, where an empty
// optional is a cancelled dialog, and records what it was asked to show.
class FakeListPeer : public ListPeer
{
public:
    explicit FakeListPeer(ListWindow& window)
        : m_window(window)
    { }
    std::optional<std::string> chooseFileToOpen() override { return toOpen; }
    std::optional<std::string> chooseFileToSave(const std::string& suggested) override
    {
        suggestions.push_back(suggested);
        return toSave;
    }
    void display(const Table& table) override { counts.push_back(table.countsText()); }
    void bringToFront() override { ++raises; }
    // There is no real window to wait for, so the closing is reported back at once, within the
    // same call.
    void closeWindow() override { m_window.closed(); }
    void showMessage(const std::string& text, const std::string& caption) override
    {
        boxes.push_back(text);
        captions.push_back(caption);
    }

    std::optional<std::string> toOpen;
    std::optional<std::string> toSave;
    std::vector<std::string> suggestions;
    std::vector<std::string> counts;
    int raises = 0;
    std::vector<std::string> boxes;
    std::vector<std::string> captions;

private:
    ListWindow& m_window;
};

// Three rows for three outcomes: Rossi is scored, Verdi's age of 80 is out of range, and Neri's
// sex is not recognised. Neri is also the one under treatment for blood pressure.
const std::string kList
    = "Cognome;Sesso;Età;PAS;CT;HDL;TG;Fumo;Diabete;IVS;Cardiopatia ischemica;Terapia antipertensiva\r\n"
      "Rossi;M;50;140;220;45;150;sì;no;no;no;no\r\n"
      "Verdi;M;80;140;220;45;150;no;no;no;no;no\r\n"
      "Neri;?;53;150;148;54;150;sì;sì;no;no;sì\r\n";

class ListWindowTest : public ::testing::Test
{
protected:
    ListWindowTest()
    {
        desktop.symbol = ",";
        // The calculator's values live outside the form and outlast it, so they are reset before a
        // new form is created, or one test would start from another's patient.
        resetCalculatorState();
        calculator = std::make_unique<TForm1>(desktop);
        cuore.follow(*calculator);
        window.attach(&peer);
        window.follow(*calculator, cuore);
        files.files["/casa/elenco.csv"] = kList;
        peer.toOpen = "/casa/elenco.csv";
    }

    // Members are built in this order and destroyed in reverse. window needs desktop and files,
    // and peer needs window; the calculator is declared before cuore and window, so it outlives
    // the two that follow it.
    formtest::FakeDesktop desktop;
    std::unique_ptr<TForm1> calculator;
    form::CuoreForm cuore { desktop };
    FakeFiles files;
    ListWindow window { desktop, files };
    FakeListPeer peer { window };
};

TEST_F(ListWindowTest, OpensTheChosenFileAndARowIntoTheCalculator)
{
    window.openFile();
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(peer.counts, std::vector<std::string> { "3 pazienti, 3 mostrati" });
    EXPECT_EQ(peer.raises, 1);
    EXPECT_EQ(files.reads, 2); // once to learn what the bytes are, once for the rows

    window.openRow(0); // Rossi
    EXPECT_EQ(calculator->Edit1->text(), "50");
    // 220 - 45 - 150 / 5 = 145.
    EXPECT_EQ(calculator->Edit6->text(), "145"); // the estimate, as typing the values writes it
    EXPECT_TRUE(calculator->CheckBox1->checked());
    EXPECT_NE(calculator->Memo1->text().find("23,41"), std::string::npos);
    EXPECT_TRUE(desktop.boxes.empty());

    window.openRow(1); // Verdi, 80: the calculator's own box
    // The age is refused by the calculator, whose boxes go to the desktop; the unknown sex below
    // is reported by the list, whose boxes go to the peer. The two lists of boxes tell who spoke.
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes.back().text, "valore età non indicato o fuori range: 32 - 72");

    window.openRow(2); // Neri: no box state for "?"; the row goes in, and says so
    EXPECT_TRUE(cuore.treatment().checked());
    EXPECT_EQ(peer.boxes, std::vector<std::string> { "valore sesso non riconosciuto: ?" });
    EXPECT_EQ(peer.captions.back(), windowCaption());
    EXPECT_TRUE(windowCaption().starts_with("Elenco pazienti - "));
}

TEST_F(ListWindowTest, AFileThatIsNoListSaysWhyAndChangesNothing)
{
    // A good list is opened first, so that the loop can show it survives each failure.
    window.openFile();
    files.files["/casa/altro.csv"] = "Cognome;Sesso;Età;CT\r\nX;M;50;200\r\n";
    // The length is given because the zero bytes would otherwise end the string after two.
    files.files["/casa/foto.jpg"] = std::string("\xFF\xD8\0\0", 4);
    const struct {
        const char* path;
        const char* box;
    } cases[] = {
        { "/casa/altro.csv", "Nel file manca la colonna della pressione sistolica (sistolica, PAS)." },
        { "/casa/foto.jpg", "Il file non è un file di testo." },
        { "/casa/sparito.csv", "Impossibile leggere il file sparito.csv: File non trovato" },
    };
    for (const auto& c : cases) {
        peer.toOpen = c.path;
        window.openFile();
        EXPECT_EQ(peer.boxes.back(), c.box);
        ASSERT_TRUE(window.isOpen());
        EXPECT_EQ(window.table()->rowCount(), 3u) << "the list shown before stays";
    }
    peer.toOpen.reset(); // the dialog cancelled
    window.openFile();
    // Cancelling adds no box: there is still one for each failed file.
    EXPECT_EQ(peer.boxes.size(), std::size(cases));
}

TEST_F(ListWindowTest, ExportsTheRowsAsShownNeverOverTheFileRead)
{
    window.openFile();
    // Rossi, at 23,41, passes this filter; Verdi, refused for age, has no score to pass it with.
    window.setFilters({ .framingham20 = true, .search = {} });
    window.sortBy(0, true);
    peer.toSave = "/casa/rischio.csv";
    window.exportList();
    EXPECT_EQ(peer.suggestions.back(), "elenco - punteggi.csv");
    // The reference stays valid through the exports below, as a map does not move its entries. Had
    // nothing been written, the lookup would create an empty text and the checks would fail.
    const std::string& written = files.files["/casa/rischio.csv"];
    EXPECT_EQ(written, window.exportText());
    EXPECT_TRUE(written.starts_with("Cognome;Sesso;Età;"));
    // The file's own cells come first, then the added ones: 11,08 and 23,41 for five and ten
    // years, 145 as the LDL used, and so on, up to an empty outcome. The leading line break pins
    // the match to the start of a row.
    EXPECT_NE(
        written.find(
            "\r\nRossi;M;50;140;220;45;150;sì;no;no;no;no;11,08;23,41;145;sì;oltre 74 anni;6,2;II;\r\n"),
        std::string::npos)
        << written;
    EXPECT_EQ(written.find("Verdi"), std::string::npos); // filtered out

    // This is the path the list was read from: the export must refuse it and leave the bytes as
    // they were.
    peer.toSave = "/casa/elenco.csv";
    window.exportList();
    EXPECT_EQ(peer.boxes.back(), kCannotOverwrite);
    EXPECT_EQ(files.files["/casa/elenco.csv"], kList);
    peer.toSave = "/sola-lettura/x.csv";
    window.exportList();
    EXPECT_EQ(peer.boxes.back(), "Impossibile scrivere il file x.csv: Accesso negato");
}

TEST_F(ListWindowTest, ClosingForgetsTheList)
{
    window.openFile();
    window.close();
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.exportText(), "");
}

TEST_F(ListWindowTest, ReadingHearsItsProgressAndStopsWhenCancelled)
{
    // Progress arrives as a share of the whole, which must not go backwards and must end at 1. The
    // null pointer before it means that there is no way to cancel.
    std::vector<double> heard;
    const Loaded loaded = readListFile(
        files, "/casa/elenco.csv", desktop.today(), nullptr, [&](double share) { heard.push_back(share); });
    ASSERT_TRUE(loaded.table);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(std::ranges::is_sorted(heard));
    EXPECT_DOUBLE_EQ(heard.back(), 1.0);

    // The flag is up before the reading begins, so the outcome does not hang on timing or on a
    // second thread.
    std::atomic<bool> cancel { true };
    const Loaded cancelled = readListFile(files, "/casa/elenco.csv", desktop.today(), &cancel);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.table);
    // A cancelled reading is neither a list nor an error: showing it opens nothing and puts up no
    // box.
    window.show(readListFile(files, "/casa/elenco.csv", desktop.today(), &cancel));
    EXPECT_FALSE(window.isOpen());
    EXPECT_TRUE(peer.boxes.empty());
}

} // namespace
