/*
 * Paints texts into pixmaps on first request and hands back the stored pixmap afterwards. A piece
 * is joined from glyphs and a glyph is a one-character text, so characters are drawn only in
 * text(). reset() comes first, as it sets the font, colours and ratio painted into the pixmaps.
 * Use a returned reference before the next call, which may rehash or clear its table.
 */
#include "qt/GlyphCache.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace dovrina::qt {

void GlyphCache::reset(const QFont& font, const QColor& text, const QColor& background, qreal ratio)
{
    m_font = font;
    m_text = text;
    m_background = background;
    m_ratio = ratio;
    m_texts.clear();
    m_glyphs.fill(QPixmap());
    m_pieces.clear();
}

const QPixmap& GlyphCache::text(const QString& text)
{
    auto found = m_texts.find(text);
    if (found != m_texts.end())
        return *found;
    if (m_texts.size() >= kMostTexts)
        m_texts.clear(); // the glyphs keep their own copies
    const QFontMetrics metrics(m_font);
    // At least 1 wide, so an empty text still gets a pixmap. At ratio 1.5, 20 by 13 becomes 30 by
    // 20 device pixels.
    const QSize size(qMax(1, metrics.horizontalAdvance(text)), metrics.height());
    QPixmap pixmap(size * m_ratio);
    pixmap.setDevicePixelRatio(m_ratio);
    pixmap.fill(m_background);
    QPainter painter(&pixmap);
    painter.setFont(m_font);
    painter.setPen(m_text);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.end();
    return *m_texts.insert(text, pixmap);
}

const QPixmap& GlyphCache::glyph(char16_t c)
{
    if (c >= m_glyphs.size())
        return text(QString(QChar(c)));
    QPixmap& found = m_glyphs[c];
    // Null marks a glyph not yet painted; this copy outlives a clearing of m_texts.
    if (found.isNull())
        found = text(QString(QChar(c)));
    return found;
}

const QPixmap& GlyphCache::piece(const QString& piece)
{
    auto found = m_pieces.constFind(piece);
    if (found != m_pieces.cend())
        return *found;
    // Never more than a few hundred; the bound is for a decimal symbol of many characters.
    if (m_pieces.size() >= kMostPieces)
        m_pieces.clear();
    int width = 0;
    int height = 1;
    for (const QChar c : piece) {
        const QSizeF size = glyph(c.unicode()).deviceIndependentSize();
        // Rounded as in the drawing loop below, so widths 3, 6 and 6 fill 15 pixels, at x 0, 3 and
        // 9.
        width += qRound(size.width());
        height = std::max(height, qRound(size.height()));
    }
    QPixmap pixmap(QSize(std::max(1, width), height) * m_ratio);
    pixmap.setDevicePixelRatio(m_ratio);
    pixmap.fill(m_background);
    QPainter painter(&pixmap);
    int x = 0;
    for (const QChar c : piece) {
        const QPixmap& g = glyph(c.unicode());
        painter.drawPixmap(x, 0, g);
        x += qRound(g.deviceIndependentSize().width());
    }
    painter.end();
    return *m_pieces.insert(piece, pixmap);
}

} // namespace dovrina::qt
