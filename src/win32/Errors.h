#pragma once

#include <exception>
#include <string>

namespace dovrina::win32 {

// Shows an error that escaped a handler: the error icon, an OK button and the
// application's title as caption.
void showError(const std::string& message);

// Runs `work`; an error escaping it is shown and the program goes on with the
// next message. Errors must never unwind through Windows' own frames.
template <typename Work> void guarded(Work&& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        showError(error.what());
    } catch (...) {
        showError("Errore imprevisto.");
    }
}

} // namespace dovrina::win32
