#pragma once

// The printing (Printing, PagePainter, PrintJob, with Qt Print Support and the CUPS client) is a
// module of its own, loaded on the first print: start-up maps none of it, nor what the CUPS
// client brings along (TLS, Kerberos, service discovery), for a feature used after start if at
// all. The program finds the module beside itself in the build tree, and under its library
// directory once installed.

#include "form/Peers.h"

#include <QString>

class QWidget;

namespace dovrina::qt {

// The module's one entry, looked up by this name: printPage (Printing.h).
inline constexpr char kPrintEntryName[] = "dovrina_print_page";
using PrintEntry = void (*)(
    QWidget* owner, const QString& documentName, const form::PageSource& source, form::PrintOutcome& outcome);

// printPage through the module, loading it first if need be; Failed, with the system's reason,
// when it cannot be loaded.
form::PrintOutcome printThroughModule(
    QWidget* owner, const QString& documentName, const form::PageSource& source);

} // namespace dovrina::qt
