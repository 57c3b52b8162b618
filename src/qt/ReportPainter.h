#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTextOption>

class QPainter;

namespace dovrina::qt {

// Paints lines of text the way QPlainTextEdit lays out and paints its blocks
// (same wrapping, margins, line positions and colours), keeping each line's
// rendering for the next paint. A report changes its figures on every key but
// its advice only among a few texts, so most lines are drawn from the cache.
class ReportPainter
{
public:
    struct Style {
        QFont font;
        QTextOption option;
        qreal margin = 0; // the document's margin: left, right and top
        int width = 0; // of the viewport
        int cursorWidth = 1; // the editor keeps this much room right of the margin
        QColor text;
        QColor base; // the viewport's background
        qreal ratio = 1; // device pixels per pixel
        QImage::Format format = QImage::Format_RGB32; // that of the surface painted on
        // Bold drawn by hand, for a face without a bold of its own: the text twice, 1 px apart
        // (the font keeps a pixel more between letters for it), as the editor then paints it.
        bool fakeBold = false;
    };

    // Lines as the editor's blocks, from the top of an unscrolled view; the
    // background beneath must already be painted in `style.base`. False, and
    // nothing painted, where blocks would not start on whole pixels (the
    // cached renderings could not meet exactly): the editor paints then.
    bool paint(QPainter& painter, const QStringList& lines, const Style& style);

private:
    struct Rendered {
        QImage image;
        qreal height = 0;
    };
    const Rendered& rendered(const QString& line);

    static bool same(const Style& a, const Style& b);

    Style m_style;
    QHash<QString, Rendered> m_cache; // by line
};

} // namespace dovrina::qt
