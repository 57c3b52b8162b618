// The program: one window, an event loop, exit code 0 however it is closed.
#include "Version.h"
#include "qt/Application.h"
#include "qt/Fonts.h"
#include "qt/Regional.h"
#include "qt/Translation.h"
#include "qt/Window.h"

#include <QIcon>

int main(int argc, char** argv)
{
    dovrina::qt::Application app(argc, argv);
    dovrina::qt::installToolkitTranslation(app);
    QCoreApplication::setApplicationName(QString::fromUtf8(dovrina::kApplicationTitle));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(dovrina::kFileVersion));
    // Matches the installed desktop entry, so docks group the window under its icon and name.
    const QString appId = QString::fromUtf8(dovrina::kApplicationId);
    QGuiApplication::setDesktopFileName(appId);
    dovrina::qt::loadWindowFonts();
    dovrina::qt::refreshDecimalSymbol();

    dovrina::qt::Window window;
    // Decoding the icons and handing them to the window system takes about as
    // long as building the window: the window is up and painted first.
    window.afterFirstPaint([&app, appId] {
        QIcon icon;
        icon.addFile(QStringLiteral(":/icons/48x48/%1.png").arg(appId));
        icon.addFile(QStringLiteral(":/icons/256x256/%1.png").arg(appId));
        app.setWindowIcon(icon);
    });
    window.show();
    app.exec();
    return 0;
}
