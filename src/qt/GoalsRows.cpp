#include "qt/GoalsRows.h"

#include "qt/Colours.h"
#include "qt/Control.h"
#include "qt/ScalePainting.h"
#include "qt/Text.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace dovrina::qt {

namespace layout = form::layout;
namespace goals = form::goals;

namespace {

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
        const QRect band = m_rows->bandRect(m_slot);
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

// From the goals window's client area to this widget's pixels, which start at the first row.
QRect inRows(const layout::Rect& r)
{
    return toRect(r).translated(0, -goals::rowTop(0));
}

} // namespace

GoalsRows::GoalsRows(QWidget* parent)
    : QWidget(parent)
{
    static const bool listRole = (QAccessible::installFactory(rowsInterface), true);
    (void)listRole;
    // Every pixel of a repainted area is painted here.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scaleSize = toRect(goals::rowPart(Part::Scale)).size();
    m_ageRect = inRows(goals::find(goals::kAgeName)->rect);
    for (const goals::MiniBar& bar : goals::miniBars())
        m_bands.append({ toRect(bar.rect), colourOf(bar.colour, palette()) });
}

GoalsRows::~GoalsRows() = default;

QRect GoalsRows::partRect(int slot, Part part) const
{
    return toRect(goals::rowPart(part)).translated(0, goals::rowTop(slot) - goals::rowTop(0));
}

QRect GoalsRows::bandRect(int slot) const
{
    return inRows(goals::rowBand(slot));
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
        const QRect band = bandRect(slot);
        if (slot >= shown) {
            if (row.shown)
                add(band);
            row.shown = false;
            continue;
        }
        const form::GoalsRowView& next = rows[static_cast<std::size_t>(slot)];
        // Only what changed is repainted: a keystroke often leaves labels and markers in place.
        // One rectangle per row around its changed parts: painting under a clip of many small
        // rectangles costs more than the few pixels between them.
        const std::vector<Part> parts = form::changedParts(row.shown ? &row.view : nullptr, next);
        if (!row.shown || parts.size() == std::size(goals::kRowParts)) {
            add(band);
        } else if (!parts.empty()) {
            QRect cells;
            for (const Part part : parts)
                cells |= partRect(slot, part);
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

const QPixmap& GoalsRows::renderedScale(const layout::Rect& marker, qreal ratio)
{
    auto found = m_scales.find(marker.left);
    if (found != m_scales.end())
        return *found;
    // An image, where the raster engine's AND is sure to be there.
    QImage image(m_scaleSize * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(colourOf(layout::kFace, palette()));
    QPainter painter(&image);
    for (const Band& band : m_bands)
        painter.fillRect(band.rect, band.colour);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    if (m_marker.isNull())
        m_marker = markerImage(goals::kMiniMarkerLook, colourOf(layout::kNavy, palette()), ratio);
    const layout::Rect& square = goals::kMiniMarkerLook.square;
    painter.drawImage(marker.left + square.left, marker.top + square.top, m_marker);
    painter.end();
    return *m_scales.insert(marker.left, QPixmap::fromImage(image));
}

void GoalsRows::paintNumber(QPainter& painter, const std::string& number, int right, int top)
{
    // Two pieces, the decimal symbol with the two decimals and the integer part: each is one of
    // a few hundred, put together from the glyphs once and copied whole from then on.
    const QString text = toQt(number);
    const qsizetype tail = std::min<qsizetype>(3, text.size());
    int x = right;
    for (const QString& piece : { text.right(tail), text.left(text.size() - tail) }) {
        if (piece.isEmpty())
            continue;
        const QPixmap& pixmap = m_glyphs.piece(piece);
        x -= qRound(pixmap.deviceIndependentSize().width());
        painter.drawPixmap(x, top, pixmap);
    }
}

void GoalsRows::paintEvent(QPaintEvent* e)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QColor background = colourOf(layout::kFace, palette());
    if (m_stale || ratio != m_glyphs.ratio()) {
        m_glyphs.reset(font(), colourOf(layout::kWindowText, palette()), background, ratio);
        m_scales.clear();
        m_marker = QImage();
        m_stale = false;
    }
    // Each changed row on its own, clipped to a plain rectangle: the raster engine copies
    // pixmaps under one rectangle far faster than under the whole region.
    const QRegion& region = e->region();
    for (const QRect& dirty : region) {
        if (region.rectCount() > 1)
            painter.setClipRect(dirty);
        painter.fillRect(dirty, background);
        paintParts(painter, dirty, ratio);
    }
}

void GoalsRows::paintParts(QPainter& painter, const QRect& dirty, qreal ratio)
{
    if (!m_age.isEmpty() && dirty.intersects(m_ageRect)) {
        const QPixmap& age = m_glyphs.text(m_age);
        painter.drawPixmap(
            m_ageRect.right() + 1 - qRound(age.deviceIndependentSize().width()), m_ageRect.top(), age);
    }
    for (int slot = 0; slot < m_shown; ++slot) {
        if (!dirty.intersects(bandRect(slot)))
            continue;
        const Row& row = m_rows[static_cast<std::size_t>(slot)];
        const QRect label = partRect(slot, Part::Label);
        if (dirty.intersects(label))
            painter.drawPixmap(label.topLeft(), m_glyphs.text(row.label));
        // The numbers stand right-aligned in their columns.
        const QRect five = partRect(slot, Part::FiveYears);
        if (dirty.intersects(five))
            paintNumber(painter, row.view.fiveYears, five.right() + 1, five.top());
        const QRect ten = partRect(slot, Part::TenYears);
        if (dirty.intersects(ten))
            paintNumber(painter, row.view.tenYears, ten.right() + 1, ten.top());
        const QRect scale = partRect(slot, Part::Scale);
        if (dirty.intersects(scale))
            painter.drawPixmap(scale.topLeft(), renderedScale(row.view.marker, ratio));
    }
}

void GoalsRows::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange
        || e->type() == QEvent::StyleChange)
        m_stale = true;
    QWidget::changeEvent(e);
}

} // namespace dovrina::qt
