#include "qt/Application.h"

#include "qt/Errors.h"

#include <exception>

namespace dovrina::qt {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{ }

// An error that escapes a handler is shown and the program goes on with the
// next event, instead of ending.
bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(QStringLiteral("Errore imprevisto."));
    }
    return false;
}

} // namespace dovrina::qt
