#pragma once

// Printing one page of the form: the system's print dialog, then the page as a
// document of one page on the printer the user chose. Tests put their own
// dialog in place of the system's, and may stand a bitmap in for the printer.

#include "form/Peers.h"
#include "win32/PagePainter.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace dovrina::win32 {

// The printer the dialog gave: its device context, which it deletes, and the
// calls that make a document of it. Each document call is false when the
// system refused it, GetLastError() saying why.
class Printer
{
public:
    explicit Printer(HDC dc);
    virtual ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    HDC dc() const { return m_dc; }
    // How the page's millimetres lie on the printer's device units, from its own figures.
    virtual PaperScale scale() const;
    // The paper it prints on, in millimetres.
    virtual form::page::Size paper() const;
    virtual bool startDocument(const std::wstring& name);
    virtual bool startPage();
    virtual bool endPage();
    virtual bool endDocument();
    virtual void abortDocument();

private:
    HDC m_dc;
};

// What the print dialog ended with: `printer` when accepted (outcome Printed).
struct PrinterChoice {
    form::PrintOutcome outcome;
    std::unique_ptr<Printer> printer;
};

// The dialog over `owner`: none at all when no printer is installed (NoPrinter).
using PrintDialogFunction = std::function<PrinterChoice(HWND owner)>;

// Installs `dialog` in place of the system's (empty: the system's again); returns the one it replaces.
PrintDialogFunction setPrintDialogFunction(PrintDialogFunction dialog);

// The dialog over `owner`, then the page `source` makes for the chosen paper, as the document
// `documentName` in the printer's queue.
form::PrintOutcome printPage(HWND owner, const std::wstring& documentName, const form::PageSource& source);

// The system's words for an error code (GetLastError(), an HRESULT), UTF-8; empty for none.
std::string systemReason(DWORD code);

} // namespace dovrina::win32
