#pragma once

#include "form/Layout.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

namespace dovrina::qt {

// A small copy of the calculator's risk scale beside a goals row: the same
// bands in the same proportions, from the layout's description, with the
// marker ANDed over them at the row's 10-year risk. Screen readers see a chart
// named as its row, with the risk its marker stands for as the description.
class GoalsScale : public QWidget
{
    Q_OBJECT
public:
    explicit GoalsScale(QWidget* parent);

    // The marker's place, in the scale's own pixels.
    void setMarker(const form::layout::Rect& marker);
    QRect marker() const { return m_marker; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct Band {
        QRect rect;
        QColor colour;
    };
    QList<Band> m_bands; // painting order
    QRect m_marker;
    mutable QImage m_markerImage;
};

} // namespace dovrina::qt
