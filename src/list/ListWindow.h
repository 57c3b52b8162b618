#pragma once

// The practice list's window ("Elenco pazienti") without any toolkit: a list opened through the
// system's dialog (Ctrl+O in the calculator), read and scored in memory, shown as a table with
// filters, counts and a chart; a row opened into the calculator (Enter, double click); the list as
// shown exported through the system's save dialog (Ctrl+S), never over the file it read. Closing
// it forgets the list. The front end draws the table from table() and runs readListFile on a
// thread of its own when it wants the window to stay responsive.

#include "form/Peers.h"
#include "list/Table.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TForm1;

namespace dovrina::form {
class CuoreForm;
}

namespace dovrina::list {

inline constexpr std::string_view kWindowHeading = "Elenco pazienti";
inline constexpr std::string_view kOpenCaption = "elenco pazienti…"; // the menu item, Ctrl+O
inline constexpr std::string_view kOpenShortcut = "Ctrl+O";
inline constexpr std::string_view kExportCaption = "esporta";
inline constexpr std::string_view kExportShortcut = "Ctrl+S";
inline constexpr std::string_view kCannotOverwrite
    = "L'elenco non si esporta sul file da cui è stato letto: scegliere un altro nome.";
inline constexpr std::string_view kExported = "Elenco esportato.";
// How long reading may take before the window shows its progress, in seconds.
inline constexpr double kProgressAfter = 0.3;

// "Elenco pazienti - " and the calculator's caption.
std::string windowCaption();

// The files the user chose, read and written by the front end; tests fake them.
class ListFiles
{
public:
    virtual ~ListFiles() = default;
    // Hands the file's bytes to `piece` in order; stops early when `piece` returns false. False,
    // with the system's reason in `error`, when the file could not be read.
    virtual bool read(
        const std::string& path, const std::function<bool(std::string_view)>& piece, std::string& error)
        = 0;
    // Writes `bytes` as the whole file at `path`. False, with the system's reason, when it could not.
    virtual bool write(const std::string& path, std::string_view bytes, std::string& error) = 0;
    // Whether two paths name the same file (a path not yet existing names none).
    virtual bool sameFile(const std::string& a, const std::string& b) = 0;
};

// What the list window asks of its toolkit window.
class ListPeer
{
public:
    virtual ~ListPeer() = default;
    // The system's open dialog (Italian, CSV files first); the chosen path as UTF-8, or nothing.
    virtual std::optional<std::string> chooseFileToOpen() = 0;
    // The system's save dialog proposing `suggested`; the chosen path, or nothing.
    virtual std::optional<std::string> chooseFileToSave(const std::string& suggested) = 0;
    // Shows the table as it is now: headings, shown rows, counts and chart; never takes the focus.
    virtual void display(const Table& table) = 0;
    // Shows the window if hidden and brings it to the front, active.
    virtual void bringToFront() = 0;
    // Closes it; the peer then reports closed() to its window, as for its close box.
    virtual void closeWindow() = 0;
    // A modal box with one OK button over the list window (over the calculator while it is closed).
    virtual void showMessage(const std::string& text, const std::string& caption) = 0;
};

// A list read and scored, or why it could not be.
struct Loaded {
    std::string path;
    std::string error; // empty: `table` holds the list
    std::unique_ptr<Table> table;
    Dialect dialect;
    std::string decimalSymbol;
    Record header;
    bool cancelled = false;
};

// Reads and scores the list at `path` (twice over the file: first whether it is UTF-8 and text,
// then its rows). Safe on any thread; `cancel` set stops it; `progress` hears the share read, 0-1.
Loaded readListFile(ListFiles& files, const std::string& path, form::Date today,
    const std::atomic<bool>* cancel = nullptr, const std::function<void(double)>& progress = {});

// A patient's values written into the calculator's fields and boxes as the program writes them
// (with the desktop's decimal symbol), the CUORE window's box set, then F5: what opening a row does.
void enterIntoCalculator(
    TForm1& calculator, form::CuoreForm& cuore, const Patient& patient, const std::string& symbol);

class ListWindow
{
public:
    ListWindow(form::Desktop& desktop, ListFiles& files);
    void attach(ListPeer* peer);
    // The calculator a row opens into, with the CUORE window whose box takes the row's treatment.
    void follow(TForm1& calculator, form::CuoreForm& cuore);

    // Ctrl+O: the open dialog, then the list read on this thread and shown.
    void openFile();
    // Shows a list read (by readListFile, perhaps on another thread): the window opens with it, or
    // a box says why it could not be read and nothing else changes.
    void show(Loaded loaded);

    void setFilters(const Filters& filters);
    void sortBy(std::size_t column, bool ascending);
    // Enter or a double click on a shown row: its values into the calculator as the program writes
    // them, then F5 (its box, when the calculator refuses a value).
    void openRow(std::size_t shownIndex);
    // Ctrl+S: the rows as shown, with the added columns, in the file's own dialect.
    void exportList();
    // Esc in the window.
    void close();
    // From the peer: the window has closed; the list is forgotten.
    void closed();

    bool isOpen() const { return m_table != nullptr; }
    const Table* table() const { return m_table.get(); }
    const Filters& filters() const { return m_filters; }
    // The bytes an export writes now.
    std::string exportText() const;

private:
    form::Desktop& m_desktop;
    ListFiles& m_files;
    ListPeer* m_peer = nullptr;
    TForm1* m_calculator = nullptr;
    form::CuoreForm* m_cuore = nullptr;
    std::unique_ptr<Table> m_table;
    std::string m_path;
    Dialect m_dialect;
    std::string m_decimal;
    Record m_header;
    Filters m_filters;
};

} // namespace dovrina::list
