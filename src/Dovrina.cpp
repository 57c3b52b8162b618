// The program: one window, an event loop, exit code 0 however it is closed.
#include "Unit1.h"

#include "Version.h"
#include "controls/Application.h"
#include "controls/Fonts.h"
#include "controls/Regional.h"

#include <QIcon>

int main(int argc, char** argv)
{
    dovrina::controls::Application app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromUtf8(dovrina::kApplicationTitle));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(dovrina::kFileVersion));
    // Matches the installed desktop entry, so docks group the window under its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.dovrina.dovrina"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/48x48/org.dovrina.dovrina.png"));
    icon.addFile(QStringLiteral(":/icons/256x256/org.dovrina.dovrina.png"));
    app.setWindowIcon(icon);
    dovrina::controls::loadWindowFonts();
    dovrina::controls::refreshDecimalSymbol();

    TForm1 form;
    Form1 = &form;
    form.show();
    app.exec();
    Form1 = nullptr;
    return 0;
}
