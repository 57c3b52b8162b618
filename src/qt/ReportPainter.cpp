#include "qt/ReportPainter.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace dovrina::qt {

namespace {

// Lines seen with these settings; past it the cache starts afresh.
constexpr qsizetype kCacheLimit = 64;

} // namespace

bool ReportPainter::paint(QPainter& painter, const QStringList& lines, const Style& style)
{
    if (!same(style, m_style)) {
        m_style = style;
        m_cache.clear();
    }
    if (m_cache.size() > kCacheLimit)
        m_cache.clear();
    // Copies (their images are shared, not copied): rendering a later line may
    // move what the cache holds.
    QList<Rendered> blocks;
    for (const QString& line : lines) {
        blocks.append(rendered(line));
        if (blocks.back().height != std::floor(blocks.back().height)
            || style.margin != std::floor(style.margin))
            return false;
    }
    qreal y = style.margin; // the editor's top margin, unscrolled
    for (const Rendered& block : blocks) {
        painter.drawImage(QPointF(0, y), block.image);
        y += block.height;
    }
    return true;
}

bool ReportPainter::same(const Style& a, const Style& b)
{
    const QTextOption& x = a.option;
    const QTextOption& y = b.option;
    return a.font == b.font && x.alignment() == y.alignment() && x.wrapMode() == y.wrapMode()
        && x.flags() == y.flags() && x.tabStopDistance() == y.tabStopDistance()
        && x.textDirection() == y.textDirection() && a.margin == b.margin && a.width == b.width
        && a.cursorWidth == b.cursorWidth && a.text == b.text && a.base == b.base && a.ratio == b.ratio
        && a.format == b.format && a.fakeBold == b.fakeBold;
}

// One block as QPlainTextDocumentLayout lays it out (lines of the full width
// less the margins, leading included, stacked from the block's top) and as
// QPlainTextEdit paints it (text pen, clipped just right of the margin).
const ReportPainter::Rendered& ReportPainter::rendered(const QString& line)
{
    if (auto found = m_cache.constFind(line); found != m_cache.cend())
        return *found;

    QTextLayout layout(line, m_style.font);
    layout.setTextOption(m_style.option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLeadingIncluded(true);
        row.setLineWidth(m_style.width - 2 * m_style.margin);
        row.setPosition(QPointF(m_style.margin, height));
        height += row.height();
        if (row.leading() < 0)
            height += std::ceil(row.leading());
    }
    layout.endLayout();

    Rendered block;
    block.height = layout.boundingRect().bottom();
    const QSize size(m_style.width, static_cast<int>(std::ceil(block.height)));
    block.image = QImage(size * m_style.ratio, m_style.format);
    block.image.setDevicePixelRatio(m_style.ratio);
    block.image.fill(m_style.base);
    QPainter on(&block.image);
    on.setClipRect(QRectF(0, 0, m_style.width - m_style.margin + m_style.cursorWidth + 1, size.height()));
    on.setPen(m_style.text);
    layout.draw(&on, QPointF(0, 0));
    if (m_style.fakeBold)
        layout.draw(&on, QPointF(1, 0));
    on.end();
    return *m_cache.insert(line, std::move(block));
}

} // namespace dovrina::qt
