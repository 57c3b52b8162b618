#include "qt/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

#include <utility>

namespace dovrina::qt {

namespace {

void realMessageBox(const QString& text, const QString& caption, MessageIcon icon, QWidget* owner)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
        QMessageBox::Ok, owner ? owner : previous.data());
    box.setTextFormat(Qt::PlainText);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setIcon(QIcon()); // some styles put an icon on the OK button
    box.exec();
    // The window gets its focus back where it was.
    if (previous)
        previous->activateWindow();
}

MessageBoxFunction& currentFunction()
{
    static MessageBoxFunction function = realMessageBox;
    return function;
}

} // namespace

void showMessage(const QString& text, const QString& caption, MessageIcon icon, QWidget* owner)
{
    // A copy, so a box that swaps the function while it is open stays safe.
    const MessageBoxFunction function = currentFunction();
    function(text, caption, icon, owner);
}

MessageBoxFunction setMessageBoxFunction(MessageBoxFunction function)
{
    if (!function)
        function = realMessageBox; // an empty function brings the real box back
    return std::exchange(currentFunction(), std::move(function));
}

} // namespace dovrina::qt
