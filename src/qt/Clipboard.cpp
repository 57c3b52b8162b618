#include "qt/Clipboard.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

namespace dovrina::qt {

void copyText(const QString& text)
{
    // Not QPlainTextEdit::copy(): that would put LF line breaks on the clipboard.
    QGuiApplication::clipboard()->setText(text);
}

QString clipboardText(QClipboard::Mode mode)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData(mode);
    if (!data || data->formats().isEmpty())
        return {};
    return clipboard->text(mode);
}

void reroutePaste(QMenu* menu, QObject* context, const std::function<void()>& paste)
{
    // Text editors name the action; line edits only caption it, in their own translation.
    const QString lineEditCaption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")
            || action->text().startsWith(lineEditCaption)) {
            action->disconnect();
            QObject::connect(action, &QAction::triggered, context, paste);
        }
    }
}

} // namespace dovrina::qt
