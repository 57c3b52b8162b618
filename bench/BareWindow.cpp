// The yardstick for the program's start-up: the least window like it that Qt
// can show (same outer size and place, one menu with one command), nothing else.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.menuBar()
        ->addMenu(QStringLiteral("opzioni"))
        ->addAction(QStringLiteral("esci"), &app, &QApplication::quit);
    window.move(207, 141);
    window.resize(442, 332);
    window.show();
    return app.exec();
}
