#pragma once

// One page through the system's print dialog: the printer the user chooses, the
// page built for its paper, painted by PagePainter. The list of printers and the
// dialog are the only parts that reach the system; tests replace them so that
// nothing blocks and nothing depends on the machine's printers.

#include "form/Peers.h"

#include <QDialog>

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace dovrina::qt {

// Asks the user in a modal print dialog over `owner`; returns QDialog::Accepted or Rejected.
// A test's own may point `printer` at a PDF file before it accepts.
using PrintDialogFunction = std::function<int(QPrinter& printer, QWidget* owner)>;
// Whether any printer is installed.
using PrinterCheckFunction = std::function<bool()>;

// Without a printer installed: NoPrinter, and no dialog. Otherwise the dialog (one copy, no
// page ranges); once accepted, the page `source` builds for the chosen paper goes to the
// chosen printer as a job named `documentName`. The dialog knows the name before it opens: its
// "print to file" proposes a file named after it.
form::PrintOutcome printPage(QWidget* owner, const QString& documentName, const form::PageSource& source);

// Install `function` in place of the system's; each returns the one it replaces, and an
// empty function brings the system's back.
PrintDialogFunction setPrintDialogFunction(PrintDialogFunction function);
PrinterCheckFunction setPrinterCheckFunction(PrinterCheckFunction function);

} // namespace dovrina::qt
