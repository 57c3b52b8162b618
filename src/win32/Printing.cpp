#include "win32/Printing.h"

#include "form/Page.h"
#include "win32/SystemLibrary.h"
#include "win32/Text.h"

#include <objbase.h>

#include <cderr.h>
#include <commdlg.h>
#include <winspool.h>

#include <cstdio>
#include <optional>
#include <utility>

namespace dovrina::win32 {

namespace {

using Kind = form::PrintOutcome::Kind;

// The dialog and the printers' list are looked up on the first print: linked, comdlg32.dll
// would bring COM into every start of the program.
struct PrintFunctions {
    decltype(&PrintDlgExW) printDialog = nullptr;
    decltype(&CommDlgExtendedError) dialogError = nullptr;
    decltype(&EnumPrintersW) enumPrinters = nullptr;
    decltype(&CoInitializeEx) startCom = nullptr;
    decltype(&CoUninitialize) stopCom = nullptr;
};

const PrintFunctions* printFunctions()
{
    static const std::optional<PrintFunctions> loaded = []() -> std::optional<PrintFunctions> {
        const HMODULE dialogs = loadSystemLibrary(L"comdlg32.dll");
        const HMODULE spooler = loadSystemLibrary(L"winspool.drv");
        const HMODULE ole = loadSystemLibrary(L"ole32.dll");
        const PrintFunctions found {
            .printDialog = lookUp<decltype(&PrintDlgExW)>(dialogs, "PrintDlgExW"),
            .dialogError = lookUp<decltype(&CommDlgExtendedError)>(dialogs, "CommDlgExtendedError"),
            .enumPrinters = lookUp<decltype(&EnumPrintersW)>(spooler, "EnumPrintersW"),
            .startCom = lookUp<decltype(&CoInitializeEx)>(ole, "CoInitializeEx"),
            .stopCom = lookUp<decltype(&CoUninitialize)>(ole, "CoUninitialize"),
        };
        if (!found.printDialog || !found.dialogError || !found.enumPrinters || !found.startCom
            || !found.stopCom)
            return std::nullopt;
        return found;
    }();
    return loaded ? &*loaded : nullptr;
}

constexpr double kMmPerInch = 25.4;

PrinterChoice outcome(Kind kind, std::string reason = {})
{
    return { { kind, std::move(reason) }, nullptr };
}

bool anyPrinterInstalled(const PrintFunctions& functions)
{
    // With no room to write into, it answers only how much the list would need: none, no printer.
    DWORD needed = 0;
    DWORD count = 0;
    functions.enumPrinters(
        PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    return needed > 0 || count > 0;
}

PrinterChoice systemDialog(HWND owner)
{
    const PrintFunctions* functions = printFunctions();
    if (!functions)
        return outcome(Kind::Failed, systemReason(ERROR_MOD_NOT_FOUND));
    if (!anyPrinterInstalled(*functions))
        return outcome(Kind::NoPrinter);
    // The dialog is made of COM objects: it needs COM in this thread, as a single-threaded apartment.
    const HRESULT com = functions->startCom(nullptr, COINIT_APARTMENTTHREADED);
    PRINTDLGEXW dialog {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    // One page: no page numbers, selection or current page to choose, hence no page ranges.
    dialog.Flags
        = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nCopies = 1;
    dialog.nStartPage = START_PAGE_GENERAL;
    const HRESULT shown = functions->printDialog(&dialog);
    const DWORD dialogError = FAILED(shown) ? functions->dialogError() : 0;
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
    if (SUCCEEDED(com))
        functions->stopCom();
    if (FAILED(shown))
        return dialogError == PDERR_NODEFAULTPRN ? outcome(Kind::NoPrinter)
                                                 : outcome(Kind::Failed, systemReason(shown));
    if (dialog.dwResultAction != PD_RESULT_PRINT) {
        if (dialog.hDC)
            DeleteDC(dialog.hDC);
        return outcome(Kind::Cancelled);
    }
    if (!dialog.hDC)
        return outcome(Kind::Failed, systemReason(GetLastError()));
    return { { Kind::Printed, {} }, std::make_unique<Printer>(dialog.hDC) };
}

PrintDialogFunction& currentDialog()
{
    static PrintDialogFunction dialog = systemDialog;
    return dialog;
}

// The document given up, with why the system refused the last call.
form::PrintOutcome abandoned(Printer& printer)
{
    const DWORD error = GetLastError();
    printer.abortDocument();
    // A "print to file" whose file name was not given.
    if (error == ERROR_CANCELLED)
        return { Kind::Cancelled, {} };
    return { Kind::Failed, systemReason(error) };
}

} // namespace

Printer::Printer(HDC dc)
    : m_dc(dc)
{ }

Printer::~Printer()
{
    if (m_dc)
        DeleteDC(m_dc);
}

// From the printer's own figures: its dots per inch, and the offset of its printable area, where
// its device units start.
PaperScale Printer::scale() const
{
    return {
        .dotsPerMmX = GetDeviceCaps(m_dc, LOGPIXELSX) / kMmPerInch,
        .dotsPerMmY = GetDeviceCaps(m_dc, LOGPIXELSY) / kMmPerInch,
        .originX = static_cast<double>(GetDeviceCaps(m_dc, PHYSICALOFFSETX)),
        .originY = static_cast<double>(GetDeviceCaps(m_dc, PHYSICALOFFSETY)),
    };
}

// The whole sheet, not only its printable area.
form::page::Size Printer::paper() const
{
    return {
        .width = GetDeviceCaps(m_dc, PHYSICALWIDTH) / (GetDeviceCaps(m_dc, LOGPIXELSX) / kMmPerInch),
        .height = GetDeviceCaps(m_dc, PHYSICALHEIGHT) / (GetDeviceCaps(m_dc, LOGPIXELSY) / kMmPerInch),
    };
}

bool Printer::startDocument(const std::wstring& name)
{
    DOCINFOW document {};
    document.cbSize = sizeof(document);
    document.lpszDocName = name.c_str();
    return StartDocW(m_dc, &document) > 0;
}

bool Printer::startPage()
{
    return StartPage(m_dc) > 0;
}

bool Printer::endPage()
{
    return EndPage(m_dc) > 0;
}

bool Printer::endDocument()
{
    return EndDoc(m_dc) > 0;
}

void Printer::abortDocument()
{
    AbortDoc(m_dc);
}

PrintDialogFunction setPrintDialogFunction(PrintDialogFunction dialog)
{
    if (!dialog)
        dialog = systemDialog;
    return std::exchange(currentDialog(), std::move(dialog));
}

form::PrintOutcome printPage(HWND owner, const std::wstring& documentName, const form::PageSource& source)
{
    // A copy, so a dialog that swaps the function while it is open stays safe.
    const PrintDialogFunction dialog = currentDialog();
    PrinterChoice choice = dialog(owner);
    if (choice.outcome.kind != Kind::Printed || !choice.printer)
        return choice.outcome;
    Printer& printer = *choice.printer;
    const form::page::Page page = source(printer.paper());
    if (!printer.startDocument(documentName) || !printer.startPage())
        return abandoned(printer);
    paintPage(printer.dc(), page, printer.scale());
    if (!printer.endPage() || !printer.endDocument())
        return abandoned(printer);
    return { Kind::Printed, {} };
}

std::string systemReason(DWORD code)
{
    if (code == 0)
        return {};
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length && text ? std::wstring(text, length) : std::wstring();
    if (text)
        LocalFree(text);
    // Without its line break at the end.
    while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' '))
        reason.pop_back();
    if (reason.empty()) {
        char number[16] = {};
        std::snprintf(number, sizeof number, "0x%08lX", static_cast<unsigned long>(code));
        return std::string("Errore ") + number;
    }
    return narrow(reason);
}

} // namespace dovrina::win32
