/*
 * Streams an in-memory PDF to a CUPS queue as a job of one document: create the job, start the
 * document, write the bytes, finish. The order matters, as starting needs the job number that
 * creation returns.
 */
#include "qt/PrintJob.h"

#include <cups/cups.h>

#include <string>

namespace dovrina::qt {

namespace {

form::PrintOutcome failed()
{
    // CUPS keeps only its latest error, so call this before any further CUPS request.
    const char* reason = cupsLastErrorString();
    return { form::PrintOutcome::Kind::Failed, reason ? reason : "" };
}

} // namespace

form::PrintOutcome sendToPrinter(
    const QString& printer, const QString& title, const QByteArray& pdf, const JobSettings& settings)
{
    cups_option_t* options = nullptr;
    // cupsAddOption copies its strings, so temporaries will do, and returns the new count: with
    // media set and sides empty, count goes 1, then 2.
    int count = cupsAddOption("copies", std::to_string(settings.copies).c_str(), 0, &options);
    if (!settings.media.isEmpty())
        count = cupsAddOption("media", settings.media.toUtf8().constData(), count, &options);
    if (!settings.sides.isEmpty())
        count = cupsAddOption("sides", settings.sides.toUtf8().constData(), count, &options);
    const QByteArray name = printer.toUtf8();
    const int job
        = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.toUtf8().constData(), count, options);
    // Freed before the check, so a failed creation leaks nothing.
    cupsFreeOptions(count, options);
    if (job == 0)
        return failed();
    if (cupsStartDocument(
            CUPS_HTTP_DEFAULT, name.constData(), job, title.toUtf8().constData(), CUPS_FORMAT_PDF, 1)
            != HTTP_STATUS_CONTINUE
        || cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), static_cast<std::size_t>(pdf.size()))
            != HTTP_STATUS_CONTINUE) {
        // Taken first, because the two cleanup calls can replace the error.
        form::PrintOutcome outcome = failed();
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return outcome;
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
        return failed();
    return { form::PrintOutcome::Kind::Printed, {} };
}

} // namespace dovrina::qt
