#pragma once

// A finished PDF handed to the print system (CUPS) from memory: the program writes no file of
// its own, and a printer that refuses the job says why, in the print system's words.

#include "form/Peers.h"

#include <QByteArray>
#include <QString>

namespace dovrina::qt {

struct JobSettings {
    int copies = 1;
    QString media; // the paper's name as the print system knows it ("A4"); empty: the printer's
    QString sides; // "one-sided", "two-sided-long-edge"...; empty: the printer's
};

// Printed once the print system has taken the whole document; Failed with its reason otherwise.
form::PrintOutcome sendToPrinter(
    const QString& printer, const QString& title, const QByteArray& pdf, const JobSettings& settings);

} // namespace dovrina::qt
