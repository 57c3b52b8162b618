/*
 * Registers Wine's TrueType faces with Qt and builds the window and field fonts from them, asking
 * for DejaVu Sans where the wanted family did not load. loadWindowFonts has to run first, with a
 * QGuiApplication alive, because the other functions only look in the family list it fills, and
 * that list is empty before.
 */
#include "controls/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace dovrina::controls {

namespace {

const QString windowFace = QStringLiteral("MS Sans Serif");
const QString fieldFace = QStringLiteral("Tahoma");
const QString fallbackFace = QStringLiteral("DejaVu Sans");

struct LoadedFaces {
    bool tried = false;
    QStringList families;
};

LoadedFaces& loadedFaces()
{
    static LoadedFaces faces;
    return faces;
}

bool loaded(const QString& family)
{
    return loadedFaces().families.contains(family);
}

} // namespace

void loadWindowFonts()
{
    LoadedFaces& faces = loadedFaces();
    if (faces.tried)
        return;
    // Set before the search, so a missing file is not looked for again on a later call.
    faces.tried = true;
    // Only the TrueType files: the .fon ones draw boxes in Qt.
    const QString dir = QStringLiteral("/usr/share/wine/fonts/");
    for (const char* file : { "ms_sans_serif.ttf", "tahoma.ttf", "tahomabd.ttf" }) {
        const QString path = dir + QLatin1String(file);
        if (!QFile::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        // addApplicationFont returns -1 for a file it cannot load.
        if (id >= 0)
            faces.families += QFontDatabase::applicationFontFamilies(id);
    }
}

QFont windowFont()
{
    QFont font(loaded(windowFace) ? windowFace : fallbackFace);
    font.setPixelSize(11);
    return font;
}

QFont fieldFont()
{
    QFont font(loaded(fieldFace) ? fieldFace : fallbackFace);
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

bool windowFontNeedsFakeBold()
{
    return loaded(windowFace);
}

} // namespace dovrina::controls
