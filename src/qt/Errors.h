#pragma once

#include <QString>

namespace dovrina::qt {

// Shows an error that escaped a handler: the error icon, an OK button and the
// application's title as caption. The application object catches them (Application).
void showError(const QString& message);

} // namespace dovrina::qt
