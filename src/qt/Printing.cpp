#include "qt/Printing.h"

#include "form/Page.h"
#include "qt/PagePainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace dovrina::qt {

namespace {

using Kind = form::PrintOutcome::Kind;

int realPrintDialog(QPrinter& printer, QWidget* owner)
{
    QPrintDialog dialog(&printer, owner);
    // One page: nothing to choose of it (setMinMax would offer a page range again).
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec();
}

bool realPrinterCheck()
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

PrintDialogFunction& currentDialog()
{
    static PrintDialogFunction function = realPrintDialog;
    return function;
}

PrinterCheckFunction& currentCheck()
{
    static PrinterCheckFunction function = realPrinterCheck;
    return function;
}

} // namespace

form::PrintOutcome printPage(QWidget* owner, const form::PageSource& source)
{
    // Copies, so that a function swapped while the dialog is open stays safe.
    const PrinterCheckFunction hasPrinter = currentCheck();
    if (!hasPrinter())
        return { Kind::NoPrinter, {} };
    QPrinter printer(QPrinter::HighResolution);
    if (owner)
        printer.setDocName(owner->windowTitle());
    printer.setCopyCount(1);
    printer.setPageOrientation(QPageLayout::Portrait);
    const PrintDialogFunction dialog = currentDialog();
    if (dialog(printer, owner) != QDialog::Accepted)
        return { Kind::Cancelled, {} };

    // The page is portrait, its millimetres from the paper's corner.
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const form::page::Page page = source({ paper.width(), paper.height() });
    constexpr qreal kMmPerInch = 25.4;
    QPainter painter;
    if (!painter.begin(&printer))
        return { Kind::Failed, {} };
    paintPage(painter, page, printer.resolution() / kMmPerInch);
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error)
        return { Kind::Failed, {} };
    return { Kind::Printed, {} };
}

PrintDialogFunction setPrintDialogFunction(PrintDialogFunction function)
{
    if (!function)
        function = realPrintDialog;
    return std::exchange(currentDialog(), std::move(function));
}

PrinterCheckFunction setPrinterCheckFunction(PrinterCheckFunction function)
{
    if (!function)
        function = realPrinterCheck;
    return std::exchange(currentCheck(), std::move(function));
}

} // namespace dovrina::qt
