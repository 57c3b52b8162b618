#pragma once

#include "form/GoalsForm.h"
#include "form/Layout.h"
#include "qt/GlyphCache.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>

#include <array>

namespace dovrina::qt {

// The goals window's rows, painted by one widget: each row's label, its two
// risks and a small copy of the calculator's risk scale with the marker ANDed
// over the bands at the row's 10-year risk. One widget rather than a label
// per cell: a keystroke in the calculator then repaints only the cells that
// changed, in one paint. The cardiovascular age below the rows is painted
// here too (its label says it to screen readers). Screen readers see a list
// whose items are the rows, each named with its label and both values.
class GoalsRows : public QWidget
{
    Q_OBJECT
public:
    using Part = form::goals::RowPart;

    explicit GoalsRows(QWidget* parent);
    ~GoalsRows() override;

    // The rows and the age as they are now; what changed is repainted at once.
    void display(const std::vector<form::GoalsRowView>& rows, const QString& age);
    QString age() const { return m_age; }
    QRect ageRect() const { return m_ageRect; }

    int rowCount() const { return m_shown; }
    const form::GoalsRowView& row(int slot) const { return m_rows.at(static_cast<std::size_t>(slot)).view; }
    // Where a part of a slot stands, in this widget's pixels.
    QRect partRect(int slot, Part part) const;
    // What a slot covers, in this widget's pixels: the whole width, down to the next slot.
    QRect bandRect(int slot) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Row {
        form::GoalsRowView view;
        QString label; // view.label, as painted
        bool shown = false;
    };
    struct Band {
        QRect rect;
        QColor colour;
    };

    // A mini scale with its marker at `marker`, painted once for each place of the marker.
    const QPixmap& renderedScale(const form::layout::Rect& marker, qreal ratio);
    // A number copied piece by piece, its right edge at `right`.
    void paintNumber(QPainter& painter, const std::string& number, int right, int top);
    // What stands in `dirty`, over a background already filled.
    void paintParts(QPainter& painter, const QRect& dirty, qreal ratio);

    std::array<Row, form::goals::kRowSlots> m_rows;
    int m_shown = 0;
    QString m_age;
    QRect m_ageRect; // right-aligned
    QList<Band> m_bands; // the calculator's bars at a quarter, in painting order
    QSize m_scaleSize;
    GlyphCache m_glyphs;
    QHash<int, QPixmap> m_scales; // by the marker's left edge
    QImage m_marker; // ANDed over the bars where the marker stands
    bool m_stale = true; // the font, colours or style changed since the caches were painted
};

} // namespace dovrina::qt
