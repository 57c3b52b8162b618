#include "qt/Desktop.h"

#include "qt/Clipboard.h"
#include "qt/MessageBox.h"
#include "qt/Regional.h"
#include "qt/Text.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QWidget>

namespace dovrina::qt {

Desktop::Desktop(QWidget* window)
    : m_window(window)
{ }

void Desktop::showMessage(const std::string& text, const std::string& caption)
{
    qt::showMessage(toQt(text), toQt(caption));
}

void Desktop::copyToClipboard(const std::string& text)
{
    copyText(toQt(text));
}

std::string Desktop::decimalSymbol() const
{
    return qt::decimalSymbol();
}

form::Date Desktop::today() const
{
    const QDate day = QDate::currentDate();
    return { day.year(), day.month(), day.day() };
}

void Desktop::closeWindow()
{
    m_window->close();
}

bool Desktop::shiftDown() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

// A Tab key event sent to the focused control, handled before this returns,
// as Qt handles a typed Tab (the whole text of a field entered is selected).
bool Desktop::moveFocus(bool backward)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return false;
    QKeyEvent tab(QEvent::KeyPress, backward ? Qt::Key_Backtab : Qt::Key_Tab,
        backward ? Qt::ShiftModifier : Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(target, &tab);
    return true;
}

} // namespace dovrina::qt
