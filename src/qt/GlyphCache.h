#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QString>

#include <array>

namespace dovrina::qt {

// Texts painted once into pixmaps and copied from then on: a keystroke in the calculator
// changes the goals' numbers, and laying text out anew is most of what painting them would
// cost. Whole texts (a label, the age) are kept as they are; numbers are put together from
// their characters' glyphs, in a few hundred pieces ("13", ",16").
class GlyphCache
{
public:
    // What the pixmaps are painted with; whatever was painted before goes.
    void reset(const QFont& font, const QColor& text, const QColor& background, qreal ratio);
    qreal ratio() const { return m_ratio; }

    // `text` on the background, its left edge and top at the pixmap's. Kept up to a bound, as
    // texts with figures in them may be many.
    const QPixmap& text(const QString& text);
    // Some characters of a number, their glyphs side by side as they are painted.
    const QPixmap& piece(const QString& piece);

private:
    const QPixmap& glyph(char16_t c);

    QFont m_font;
    QColor m_text;
    QColor m_background;
    qreal m_ratio = 0;
    QHash<QString, QPixmap> m_texts;
    std::array<QPixmap, 128> m_glyphs; // the digits and an ASCII decimal symbol, found at once
    QHash<QString, QPixmap> m_pieces;
    static constexpr qsizetype kMostPieces = 1024;
    static constexpr qsizetype kMostTexts = 256;
};

} // namespace dovrina::qt
