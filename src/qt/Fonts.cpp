#include "qt/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>

namespace dovrina::qt {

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

// The window face has bitmaps only, of fixed sizes: under a scale factor Qt
// draws its glyphs unscaled at scaled places.
bool bitmapFaceFits()
{
    return loaded(windowFace) && (!qGuiApp || qGuiApp->devicePixelRatio() == 1.0);
}

} // namespace

void loadWindowFonts()
{
    LoadedFaces& faces = loadedFaces();
    if (faces.tried)
        return;
    faces.tried = true;
    // Only the TrueType files: the .fon ones draw boxes in Qt.
    const QString dir = QStringLiteral("/usr/share/wine/fonts/");
    // The fields are bold: Tahoma's regular face is never drawn.
    for (const char* file : { "ms_sans_serif.ttf", "tahomabd.ttf" }) {
        const QString path = dir + QLatin1String(file);
        if (!QFile::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0)
            faces.families += QFontDatabase::applicationFontFamilies(id);
    }
}

QFont windowFont()
{
    if (bitmapFaceFits()) {
        QFont font(windowFace);
        font.setPixelSize(11);
        return font;
    }
    // Spaced so that blanks and digits keep their widths (3 and 6 px: DejaVu's
    // digits are two blanks wide), which place the headings and scale numbers.
    QFont font(fallbackFace);
    font.setPixelSize(10);
    font.setLetterSpacing(QFont::PercentageSpacing, 300.0 / QFontMetricsF(font).horizontalAdvance(u' '));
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
    return bitmapFaceFits();
}

} // namespace dovrina::qt
