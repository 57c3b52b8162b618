#include "qt/GoalsRows.h"

#include "qt/Text.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace dovrina::qt {

namespace layout = form::layout;
namespace goals = form::goals;

namespace {

QRect toRect(const layout::Rect& r)
{
    return { r.left, r.top, r.width, r.height };
}

// One row to a screen reader: its label with both values, and what its marker stands for.
class RowInterface : public QAccessibleInterface
{
public:
    RowInterface(GoalsRows* rows, int slot)
        : m_rows(rows)
        , m_slot(slot)
    { }
    bool isValid() const override { return m_rows && m_slot < m_rows->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_rows->window()->windowHandle(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_rows); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const form::GoalsRowView& row = m_rows->row(m_slot);
        if (t == QAccessible::Name)
            return toQt(row.accessibleName);
        if (t == QAccessible::Description)
            return toQt(row.scaleDescription);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        const QRect band = m_rows->partRect(m_slot, GoalsRows::Part::Label)
                               .united(m_rows->partRect(m_slot, GoalsRows::Part::Scale));
        return { m_rows->mapToGlobal(band.topLeft()), band.size() };
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !isValid();
        return s;
    }

private:
    GoalsRows* m_rows;
    int m_slot;
};

class RowsInterface : public QAccessibleWidget
{
public:
    explicit RowsInterface(GoalsRows* rows)
        : QAccessibleWidget(rows, QAccessible::List)
    {
        for (int slot = 0; slot < goals::kRowSlots; ++slot) {
            auto* row = new RowInterface(rows, slot);
            m_ids.append(QAccessible::registerAccessibleInterface(row));
        }
    }
    ~RowsInterface() override
    {
        for (QAccessible::Id id : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return static_cast<GoalsRows*>(widget())->rowCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return QAccessible::accessibleInterface(m_ids.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessible::accessibleInterface(m_ids.at(i)) == child)
                return i;
        return -1;
    }

private:
    QList<QAccessible::Id> m_ids;
};

QAccessibleInterface* rowsInterface(const QString&, QObject* object)
{
    if (auto* rows = qobject_cast<GoalsRows*>(object))
        return new RowsInterface(rows);
    return nullptr;
}

// The outline, white elsewhere: ANDed, white leaves the bands as they are and
// the navy outline turns black over them, as on the calculator's scale.
QImage markerImage(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false); // AND needs whole pixels
    const layout::Colour outline = layout::kNavy;
    painter.setPen(QPen(QColor(outline.rgb.red, outline.rgb.green, outline.rgb.blue), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(0, 0, size.width() - 1, size.height() - 1), 2, 2);
    return image;
}

} // namespace

GoalsRows::GoalsRows(QWidget* parent)
    : QWidget(parent)
{
    static const bool listRole = (QAccessible::installFactory(rowsInterface), true);
    (void)listRole;
    // Every pixel of a repainted area is painted here.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scaleSize = toRect(goals::rowColumns().scale).size();
    const goals::RowColumns& columns = goals::rowColumns();
    for (int slot = 0; slot < goals::kRowSlots; ++slot) {
        const int top = goals::rowTop(slot) - goals::rowTop(0);
        auto& parts = m_parts[static_cast<std::size_t>(slot)];
        parts = { toRect(columns.label).translated(0, top), toRect(columns.fiveYears).translated(0, top),
            toRect(columns.tenYears).translated(0, top), toRect(columns.scale).translated(0, top) };
        // Down to the next row: the rows changed by a keystroke then make a few tall rectangles.
        const QRect all = parts[0] | parts[1] | parts[2] | parts[3];
        m_rowRects[static_cast<std::size_t>(slot)]
            = QRect(all.left(), top, all.width(), goals::rowTop(1) - goals::rowTop(0));
    }
    m_ageRect = toRect(goals::find("GoalsAge")->rect).translated(0, -goals::rowTop(0));
    for (const goals::MiniBar& bar : goals::miniBars())
        m_bands.append(
            { toRect(bar.rect), QColor(bar.colour.rgb.red, bar.colour.rgb.green, bar.colour.rgb.blue) });
}

GoalsRows::~GoalsRows() = default;

QRect GoalsRows::partRect(int slot, Part part) const
{
    return m_parts.at(static_cast<std::size_t>(slot))[static_cast<std::size_t>(part)];
}

void GoalsRows::display(const std::vector<form::GoalsRowView>& rows, const QString& age)
{
    // At most one rectangle per row and one for the age, top to bottom and apart; rows of the
    // same width joined, as fewer rectangles paint faster.
    std::array<QRect, goals::kRowSlots + 1> changed;
    int count = 0;
    // A rectangle right under one of the same width extends it.
    auto add = [&](const QRect& r) {
        QRect* last = count > 0 ? &changed[static_cast<std::size_t>(count - 1)] : nullptr;
        if (last && last->left() == r.left() && last->right() == r.right() && last->bottom() + 1 == r.top())
            last->setBottom(r.bottom());
        else
            changed[static_cast<std::size_t>(count++)] = r;
    };
    const int shown = static_cast<int>(std::min(rows.size(), m_rows.size()));
    for (int slot = 0; slot < goals::kRowSlots; ++slot) {
        Row& row = m_rows[static_cast<std::size_t>(slot)];
        const bool is = slot < shown;
        if (!is) {
            if (row.shown)
                add(m_rowRects[static_cast<std::size_t>(slot)]);
            row.shown = false;
            continue;
        }
        const form::GoalsRowView& next = rows[static_cast<std::size_t>(slot)];
        // Only what changed is repainted: a keystroke often leaves labels and markers in place.
        // One rectangle per row around its changed parts: painting under a clip of many small
        // rectangles costs more than the few pixels between them.
        const bool was = row.shown;
        QRect cells;
        if (!was || next.label != row.view.label)
            cells |= partRect(slot, Part::Label);
        if (!was || next.fiveYears != row.view.fiveYears)
            cells |= partRect(slot, Part::FiveYears);
        if (!was || next.tenYears != row.view.tenYears)
            cells |= partRect(slot, Part::TenYears);
        if (!was || next.marker != row.view.marker)
            cells |= partRect(slot, Part::Scale);
        if (!cells.isEmpty()) {
            const QRect& band = m_rowRects[static_cast<std::size_t>(slot)];
            add(QRect(cells.left(), band.top(), cells.width(), band.height()));
        }
        if (next.label != row.view.label || row.label.isEmpty())
            row.label = toQt(next.label);
        row.view = next;
        row.shown = true;
    }
    m_shown = shown;
    if (age != m_age) {
        m_age = age;
        add(m_ageRect);
    }
    // Painted now, within the calculator's handler, rather than from a request posted for
    // this second window: the post wakes the event loop (a system call) on every keystroke.
    // Hidden, it paints nothing, and its first paint shows all of it.
    if (count == 0)
        return;
    QRegion dirty;
    for (int i = 0; i < count; ++i)
        dirty += changed[static_cast<std::size_t>(i)];
    repaint(dirty);
}

void GoalsRows::forgetRendered(qreal ratio) const
{
    m_texts.clear();
    m_scales.clear();
    m_glyphs.fill(QPixmap());
    m_pieces.clear();
    m_renderedRatio = ratio;
}

const QPixmap& GoalsRows::renderedText(const QString& text, qreal ratio) const
{
    auto found = m_texts.find(text);
    if (found != m_texts.end())
        return *found;
    const QFontMetrics metrics(font());
    const QSize size(qMax(1, metrics.horizontalAdvance(text)), metrics.height());
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(palette().color(QPalette::Window));
    QPainter painter(&pixmap);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.end();
    return *m_texts.insert(text, pixmap);
}

const QPixmap& GoalsRows::renderedScale(const layout::Rect& marker, qreal ratio) const
{
    auto found = m_scales.find(marker.left);
    if (found != m_scales.end())
        return *found;
    // An image, where the raster engine's AND is sure to be there.
    QImage image(m_scaleSize * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    for (const Band& band : m_bands)
        painter.fillRect(band.rect, band.colour);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(
        QPoint(marker.left, marker.top), markerImage(QSize(marker.width, marker.height), ratio));
    painter.end();
    return *m_scales.insert(marker.left, QPixmap::fromImage(image));
}

const QPixmap& GoalsRows::glyph(char16_t c, qreal ratio) const
{
    if (c >= m_glyphs.size())
        return renderedText(QString(QChar(c)), ratio);
    QPixmap& found = m_glyphs[c];
    if (found.isNull())
        found = renderedText(QString(QChar(c)), ratio);
    return found;
}

const QPixmap& GoalsRows::renderedPiece(const QString& piece, qreal ratio) const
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
        const QSizeF size = glyph(c.unicode(), ratio).deviceIndependentSize();
        width += qRound(size.width());
        height = std::max(height, qRound(size.height()));
    }
    QPixmap pixmap(QSize(std::max(1, width), height) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(palette().color(QPalette::Window));
    QPainter painter(&pixmap);
    int x = 0;
    for (const QChar c : piece) {
        const QPixmap& g = glyph(c.unicode(), ratio);
        painter.drawPixmap(x, 0, g);
        x += qRound(g.deviceIndependentSize().width());
    }
    painter.end();
    return *m_pieces.insert(piece, pixmap);
}

void GoalsRows::paintNumber(
    QPainter& painter, const std::string& number, int right, int top, qreal ratio) const
{
    // Two pieces, the decimal symbol with the two decimals and the integer part: each is one of
    // a few hundred, put together from the glyphs once and copied whole from then on.
    const QString text = toQt(number);
    const qsizetype tail = std::min<qsizetype>(3, text.size());
    int x = right;
    for (const QString& piece : { text.right(tail), text.left(text.size() - tail) }) {
        if (piece.isEmpty())
            continue;
        const QPixmap& pixmap = renderedPiece(piece, ratio);
        x -= qRound(pixmap.deviceIndependentSize().width());
        painter.drawPixmap(x, top, pixmap);
    }
}

void GoalsRows::paintEvent(QPaintEvent* e)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    if (ratio != m_renderedRatio)
        forgetRendered(ratio);
    // Each changed row on its own, clipped to a plain rectangle: the raster engine copies
    // pixmaps under one rectangle far faster than under the whole region.
    const QColor background = palette().color(QPalette::Window);
    const QRegion& region = e->region();
    for (const QRect& dirty : region) {
        if (region.rectCount() > 1)
            painter.setClipRect(dirty);
        painter.fillRect(dirty, background);
        paintParts(painter, dirty, ratio);
    }
}

void GoalsRows::paintParts(QPainter& painter, const QRect& dirty, qreal ratio) const
{
    if (!m_age.isEmpty() && dirty.intersects(m_ageRect)) {
        const QPixmap& age = renderedText(m_age, ratio);
        painter.drawPixmap(
            m_ageRect.right() + 1 - qRound(age.deviceIndependentSize().width()), m_ageRect.top(), age);
    }
    for (int slot = 0; slot < m_shown; ++slot) {
        if (!dirty.intersects(m_rowRects[static_cast<std::size_t>(slot)]))
            continue;
        const Row& row = m_rows[static_cast<std::size_t>(slot)];
        const QRect& label = partRect(slot, Part::Label);
        if (dirty.intersects(label))
            painter.drawPixmap(label.topLeft(), renderedText(row.label, ratio));
        // The numbers stand right-aligned in their columns.
        const QRect& five = partRect(slot, Part::FiveYears);
        if (dirty.intersects(five))
            paintNumber(painter, row.view.fiveYears, five.right() + 1, five.top(), ratio);
        const QRect& ten = partRect(slot, Part::TenYears);
        if (dirty.intersects(ten))
            paintNumber(painter, row.view.tenYears, ten.right() + 1, ten.top(), ratio);
        const QRect& scale = partRect(slot, Part::Scale);
        if (dirty.intersects(scale))
            painter.drawPixmap(scale.topLeft(), renderedScale(row.view.marker, ratio));
    }
}

void GoalsRows::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange
        || e->type() == QEvent::StyleChange)
        forgetRendered(m_renderedRatio);
    QWidget::changeEvent(e);
}

} // namespace dovrina::qt
