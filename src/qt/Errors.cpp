/*
 * Shows an error box captioned with the application's display name, or with a fixed caption when
 * that is empty.
 */
#include "qt/Errors.h"

#include "qt/MessageBox.h"

#include <QGuiApplication>

namespace dovrina::qt {

void showError(const QString& message)
{
    QString caption = QGuiApplication::applicationDisplayName();
    if (caption.isEmpty())
        caption = QStringLiteral("Dovrina");
    showMessage(message, caption, MessageIcon::Error);
}

} // namespace dovrina::qt
