#include "qt/Printing.h"

#include "form/Page.h"
#include "qt/PagePainter.h"
#include "qt/PrintJob.h"
#include "qt/PrintModule.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <type_traits>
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

constexpr qreal kMmPerInch = 25.4;

QByteArray pdfOf(const form::page::Page& page, const QPageLayout& layout)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(layout.pageSize(), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(1200);
        writer.setCreator(QString());
        QPainter painter(&writer);
        paintPage(painter, page, writer.resolution() / kMmPerInch);
    }
    return buffer.data();
}

// The paper by the name the print system knows it by; a size of the user's own goes by the PDF's.
QString mediaOf(const QPrinter& printer)
{
    const QPageSize size = printer.pageLayout().pageSize();
    return size.id() == QPageSize::Custom ? QString() : size.key();
}

QString sidesOf(const QPrinter& printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        return QStringLiteral("one-sided");
    case QPrinter::DuplexLongSide:
        return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexAuto:
        break;
    }
    return {};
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

form::PrintOutcome printPage(QWidget* owner, const QString& documentName, const form::PageSource& source)
{
    // Copies, so that a function swapped while the dialog is open stays safe.
    const PrinterCheckFunction hasPrinter = currentCheck();
    if (!hasPrinter())
        return { Kind::NoPrinter, {} };
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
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
    // A printer of the print system: the PDF is made in memory and handed over whole. Qt's own
    // way would spool it to a file of ours first, and could not say why a printer refused it.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        return sendToPrinter(printer.printerName(), documentName, pdfOf(page, printer.pageLayout()),
            { .copies = printer.copyCount(), .media = mediaOf(printer), .sides = sidesOf(printer) });
    // The dialog's own "print to file": the same PDF, where the user chose, with the system's
    // reason when it cannot be written there.
    const QByteArray pdf = pdfOf(page, printer.pageLayout());
    QFile file(printer.outputFileName());
    if (!file.open(QIODevice::WriteOnly))
        return { Kind::Failed, file.errorString().toStdString() };
    if (file.write(pdf) != pdf.size() || !file.flush()) {
        const std::string reason = file.errorString().toStdString();
        file.remove(); // no half a page left where the user will look for it
        return { Kind::Failed, reason };
    }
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

// The module's entry (PrintModule.h): C linkage, so the program finds it by a plain name.
extern "C" __attribute__((visibility("default"))) void dovrina_print_page(QWidget* owner,
    const QString& documentName, const dovrina::form::PageSource& source,
    dovrina::form::PrintOutcome& outcome)
{
    outcome = dovrina::qt::printPage(owner, documentName, source);
}
static_assert(std::is_same_v<decltype(&dovrina_print_page), dovrina::qt::PrintEntry>);
