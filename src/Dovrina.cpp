// The program: one window, an event loop, exit code 0 however it is closed.
#include "Unit1.h"

#include "Version.h"
#include "controls/Application.h"
#include "controls/Fonts.h"
#include "controls/Regional.h"

int main(int argc, char** argv)
{
    dovrina::controls::Application app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromUtf8(dovrina::kApplicationTitle));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(dovrina::kFileVersion));
    dovrina::controls::loadWindowFonts();
    dovrina::controls::refreshDecimalSymbol();

    TForm1 form;
    Form1 = &form;
    form.show();
    app.exec();
    Form1 = nullptr;
    return 0;
}
