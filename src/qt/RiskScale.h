#pragma once

#include "form/Controls.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace dovrina::qt {

class RiskScale;

// A filled rectangle or the rounded marker on the risk scale. Its geometry is
// in pixels of the form's client area; only the marker's left edge moves.
// Bound to a form Shape, it shows that shape's place and description.
class Shape : public QObject, public form::ShapePeer
{
    Q_OBJECT
public:
    enum class Kind { Bar, Marker };
    Shape(Kind kind, const QRect& bounds, const QColor& colour, RiskScale* scale);
    ~Shape() override;

    void bind(form::Shape& model);
    void moveLeft(int left) override { setLeft(left); }
    void describe(const std::string& description) override;

    int left() const { return m_bounds.left(); }
    void setLeft(int left);
    QRect bounds() const { return m_bounds; }
    // Where it leaves pixels, in the parent's coordinates.
    QRect paintedRect() const;
    // Where a marker's rounded square stands (its look's square), in the parent's coordinates.
    QRect markerSquare() const;
    Kind kind() const { return m_kind; }
    QColor colour() const { return m_colour; }
    RiskScale* scale() const { return m_scale; }

private:
    Kind m_kind;
    QRect m_bounds;
    QColor m_colour;
    RiskScale* m_scale;
    form::Shape* m_model = nullptr;
};

// A caption painted on the scale (its title and its numbers).
class ScaleText : public QObject
{
    Q_OBJECT
public:
    ScaleText(const QRect& bounds, const QString& text, const QColor& colour, Qt::Alignment alignment,
        bool bold, RiskScale* scale);

    QRect bounds() const { return m_bounds; }
    QString text() const { return m_text; }
    QColor colour() const { return m_colour; }
    Qt::Alignment alignment() const { return m_alignment; }
    bool bold() const { return m_bold; }

private:
    QRect m_bounds;
    QString m_text;
    QColor m_colour;
    Qt::Alignment m_alignment;
    bool m_bold;
};

// The coloured 0-100 % scale with its title, numbers and marker, painted in
// one widget so that the marker can be combined with what lies beneath it by
// a bitwise AND. The widget covers `area` of the client area; shapes and
// texts are painted in the order they were added. Screen readers see it as a
// chart, with the risk the marker stands at as its description.
class RiskScale : public QWidget
{
    Q_OBJECT
public:
    RiskScale(const QRect& area, QWidget* parent);

    Shape* addBar(const QString& name, const QRect& bounds, const QColor& colour);
    Shape* addMarker(const QString& name, const QRect& bounds, const QColor& outline);
    ScaleText* addText(const QString& name, const QRect& bounds, const QString& text, const QColor& colour,
        Qt::Alignment alignment, bool bold);

    // The text equivalent of the marker's place (the marker knows only pixels).
    void setRiskText(const QString& text);
    QString riskText() const { return accessibleDescription(); }

    // Repaints what a shape's move changed.
    void shapeMoved(const Shape& shape, const QRect& before);

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void childEvent(QChildEvent* e) override;

private:
    // Paints the items in [from, to), those meeting `dirty` (all when null).
    void paintItems(QPainter& painter, QList<QObject*>::const_iterator from,
        QList<QObject*>::const_iterator to, const QRect& dirty) const;

    QList<QObject*> m_stack; // painting order, later over earlier
    QPixmap m_background; // everything beneath the first marker, once drawn
    mutable QImage m_marker; // the marker's outline, ANDed where the marker stands
    mutable QColor m_markerColour;
};

} // namespace dovrina::qt
