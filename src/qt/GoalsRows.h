#pragma once

#include "form/GoalsForm.h"
#include "form/Layout.h"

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
    enum class Part { Label, FiveYears, TenYears, Scale };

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

    // Each text (a label, a character of a number) and each marker place of the
    // scale is painted once into a pixmap and copied from then on: a keystroke in
    // the calculator changes numbers and markers, and laying text out anew is
    // most of what painting them would cost.
    const QPixmap& renderedText(const QString& text, qreal ratio) const;
    const QPixmap& renderedScale(const form::layout::Rect& marker, qreal ratio) const;
    void forgetRendered(qreal ratio) const; // when the ratio, font or colours change
    const QPixmap& glyph(char16_t c, qreal ratio) const;
    // Some characters of a number, their glyphs side by side as they are painted.
    const QPixmap& renderedPiece(const QString& piece, qreal ratio) const;
    // A number copied character by character, its right edge at `right`.
    void paintNumber(QPainter& painter, const std::string& number, int right, int top, qreal ratio) const;
    // What stands in `dirty`, over a background already filled.
    void paintParts(QPainter& painter, const QRect& dirty, qreal ratio) const;

    std::array<Row, form::goals::kRowSlots> m_rows;
    std::array<std::array<QRect, 4>, form::goals::kRowSlots> m_parts; // by slot and Part
    std::array<QRect, form::goals::kRowSlots> m_rowRects; // a slot's parts, down to the next slot
    int m_shown = 0;
    QString m_age;
    QRect m_ageRect; // right-aligned
    QList<Band> m_bands; // the calculator's bars at a quarter, in painting order
    QSize m_scaleSize;
    mutable QHash<QString, QPixmap> m_texts;
    mutable QHash<int, QPixmap> m_scales; // by the marker's left edge
    mutable std::array<QPixmap, 128> m_glyphs; // the digits and an ASCII decimal symbol, found at once
    mutable QHash<QString, QPixmap> m_pieces; // parts of numbers: "13", ",16"
    static constexpr qsizetype kMostPieces = 1024;
    mutable qreal m_renderedRatio = 0;
};

} // namespace dovrina::qt
