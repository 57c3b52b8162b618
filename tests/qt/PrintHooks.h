#pragma once

// The print dialog and the list of printers as a test wants them: a PDF file
// instead of a printer, and the user's answer given in advance.

#include "qt/Printing.h"

#include <QDialog>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Points the printer at a PDF file of `size` and answers as the user would.
struct PrintDialog {
    QString file;
    QPageSize size { QPageSize::A4 };
    int answer = QDialog::Accepted;
    QPageLayout::Orientation chosen = QPageLayout::Portrait;
    int shown = 0;
    int copies = 0;
    QString docName {}; // as the dialog found it
    QWidget* owner = nullptr;

    int operator()(QPrinter& printer, QWidget* over)
    {
        ++shown;
        copies = printer.copyCount();
        docName = printer.docName();
        owner = over;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(size);
        printer.setPageOrientation(chosen);
        return answer;
    }
};

// Installs `dialog` and a printer check answering `printers` for the life of the object.
struct PrintHooks {
    dovrina::qt::PrintDialogFunction previousDialog;
    dovrina::qt::PrinterCheckFunction previousCheck;
    PrintHooks(PrintDialog& dialog, bool printers)
        : previousDialog(
            dovrina::qt::setPrintDialogFunction([&dialog](QPrinter& p, QWidget* o) { return dialog(p, o); }))
        , previousCheck(dovrina::qt::setPrinterCheckFunction([printers] { return printers; }))
    { }
    PrintHooks(const PrintHooks&) = delete;
    PrintHooks& operator=(const PrintHooks&) = delete;
    ~PrintHooks()
    {
        dovrina::qt::setPrintDialogFunction(previousDialog);
        dovrina::qt::setPrinterCheckFunction(previousCheck);
    }
};

// The pages of a PDF Qt wrote, the first one's size in points (its media box), its pictures
// and its fonts.
struct Pdf {
    int pages = 0;
    QSizeF points;
    int images = 0;
    QStringList fonts; // each face once, sorted
};
inline Pdf readPdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll());
    Pdf pdf;
    pdf.pages = static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    const QStringList box = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[([^\\]]*)\\]"))
                                .match(text)
                                .captured(1)
                                .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    pdf.images = static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Subtype\\s*/Image"))));
    for (const QRegularExpressionMatch& font :
        QRegularExpression(QStringLiteral("/BaseFont\\s*/([^\\s/>]+)")).globalMatch(text))
        if (!pdf.fonts.contains(font.captured(1)))
            pdf.fonts << font.captured(1);
    pdf.fonts.sort();
    if (box.size() == 4)
        pdf.points = { box[2].toDouble() - box[0].toDouble(), box[3].toDouble() - box[1].toDouble() };
    return pdf;
}
