#include "qt/RiskScale.h"

#include "qt/Control.h"
#include "qt/Fonts.h"
#include "qt/ScalePainting.h"
#include "qt/Text.h"

#include <QAccessibleWidget>
#include <QChildEvent>
#include <QPainter>

#include <algorithm>

namespace dovrina::qt {

namespace {

// A plain widget is a "filler" to screen readers, which pass over it as layout.
QAccessibleInterface* chartInterface(const QString&, QObject* object)
{
    if (auto* scale = qobject_cast<RiskScale*>(object))
        return new QAccessibleWidget(scale, QAccessible::Chart);
    return nullptr;
}

} // namespace

Shape::Shape(Kind kind, const QRect& bounds, const QColor& colour, RiskScale* scale)
    : QObject(scale)
    , m_kind(kind)
    , m_bounds(bounds)
    , m_colour(colour)
    , m_scale(scale)
{ }

Shape::~Shape()
{
    if (m_model)
        m_model->attach(nullptr);
}

void Shape::bind(form::Shape& model)
{
    m_model = &model;
    m_model->attach(this);
}

void Shape::describe(const std::string& description)
{
    // The marker's place in words is what the whole scale says.
    if (m_kind == Kind::Marker)
        m_scale->setRiskText(toQt(description));
}

void Shape::setLeft(int left)
{
    if (left == m_bounds.left())
        return;
    const QRect before = paintedRect();
    m_bounds.moveLeft(left);
    m_scale->shapeMoved(*this, before);
}

QRect Shape::paintedRect() const
{
    if (m_kind == Kind::Bar)
        return m_bounds;
    // The marker's square, a pixel to spare on each side.
    return markerSquare().adjusted(-1, -1, 1, 1);
}

QRect Shape::markerSquare() const
{
    return toRect(form::layout::kMarkerLook.square).translated(m_bounds.topLeft());
}

ScaleText::ScaleText(const QRect& bounds, const QString& text, const QColor& colour, Qt::Alignment alignment,
    bool bold, RiskScale* scale)
    : QObject(scale)
    , m_bounds(bounds)
    , m_text(text)
    , m_colour(colour)
    , m_alignment(alignment)
    , m_bold(bold)
{ }

RiskScale::RiskScale(const QRect& area, QWidget* parent)
    : QWidget(parent)
{
    // Once per process, before Qt makes the first scale's interface.
    static const bool chartRole = (QAccessible::installFactory(chartInterface), true);
    (void)chartRole;
    // Every pixel is painted from the pixmap: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(area);
}

Shape* RiskScale::addBar(const QString& name, const QRect& bounds, const QColor& colour)
{
    auto* bar = new Shape(Shape::Kind::Bar, bounds, colour, this);
    bar->setObjectName(name);
    m_stack.append(bar);
    m_background = QPixmap();
    update();
    return bar;
}

Shape* RiskScale::addMarker(const QString& name, const QRect& bounds, const QColor& outline)
{
    auto* marker = new Shape(Shape::Kind::Marker, bounds, outline, this);
    marker->setObjectName(name);
    m_stack.append(marker);
    m_background = QPixmap();
    update();
    return marker;
}

ScaleText* RiskScale::addText(const QString& name, const QRect& bounds, const QString& text,
    const QColor& colour, Qt::Alignment alignment, bool bold)
{
    auto* caption = new ScaleText(bounds, text, colour, alignment, bold, this);
    caption->setObjectName(name);
    m_stack.append(caption);
    m_background = QPixmap();
    update();
    return caption;
}

void RiskScale::shapeMoved(const Shape& shape, const QRect& before)
{
    if (shape.kind() == Shape::Kind::Bar) {
        m_background = QPixmap();
        update();
        return;
    }
    // Only where the marker was and now is: the rest of the scale stays as painted.
    update(before.translated(-pos()));
    update(shape.paintedRect().translated(-pos()));
}

void RiskScale::setRiskText(const QString& text)
{
    // Qt tells the screen reader of the change (DescriptionChanged).
    setAccessibleDescription(text);
}

namespace {

void paintText(QPainter& painter, const ScaleText& caption, const QColor& background)
{
    // Like the labels, a caption paints its own background.
    painter.fillRect(caption.bounds(), background);
    QFont font = windowFont();
    const bool fakeBold = caption.bold() && windowFontNeedsFakeBold();
    if (fakeBold)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    else
        font.setBold(caption.bold());
    painter.setFont(font);
    painter.setPen(caption.colour());
    const int flags = static_cast<int>(caption.alignment()) | Qt::TextSingleLine;
    painter.drawText(caption.bounds(), flags, caption.text());
    if (fakeBold)
        painter.drawText(caption.bounds().translated(1, 0), flags, caption.text());
}

} // namespace

// Everything beneath the first marker never moves: it is drawn once into a
// pixmap, background included, and each paint copies it before the marker and
// what lies over it are drawn.
void RiskScale::paintEvent(QPaintEvent* e)
{
    const auto firstMarker = std::find_if(m_stack.cbegin(), m_stack.cend(), [](QObject* item) {
        const auto* shape = qobject_cast<const Shape*>(item);
        return shape && shape->kind() == Shape::Kind::Marker;
    });
    const qreal ratio = devicePixelRatioF();
    if (m_background.isNull() || m_background.devicePixelRatio() != ratio
        || m_background.deviceIndependentSize() != QSizeF(size())) {
        m_background = QPixmap(size() * ratio);
        m_background.setDevicePixelRatio(ratio);
        m_background.fill(palette().color(QPalette::Window));
        QPainter below(&m_background);
        paintItems(below, m_stack.cbegin(), firstMarker, QRect());
    }
    QPainter painter(this);
    for (const QRect& r : e->region())
        painter.drawPixmap(r, m_background, QRectF(r.topLeft() * ratio, r.size() * ratio));
    paintItems(painter, firstMarker, m_stack.cend(), e->rect().translated(pos()));
}

void RiskScale::paintItems(QPainter& painter, QList<QObject*>::const_iterator from,
    QList<QObject*>::const_iterator to, const QRect& dirty) const
{
    painter.save();
    painter.translate(-pos()); // shapes and texts are placed in the parent's coordinates
    const QColor background = palette().color(QPalette::Window);
    for (auto it = from; it != to; ++it) {
        if (const auto* shape = qobject_cast<const Shape*>(*it)) {
            if (!dirty.isNull() && !dirty.intersects(shape->paintedRect()))
                continue;
            if (shape->kind() == Shape::Kind::Bar) {
                painter.fillRect(shape->bounds(), shape->colour());
            } else {
                const qreal ratio = painter.device()->devicePixelRatioF();
                if (m_marker.isNull() || m_marker.devicePixelRatio() != ratio
                    || m_markerColour != shape->colour()) {
                    m_marker = markerImage(form::layout::kMarkerLook, shape->colour(), ratio);
                    m_markerColour = shape->colour();
                }
                painter.save();
                painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
                painter.drawImage(shape->markerSquare().topLeft(), m_marker);
                painter.restore();
            }
        } else if (const auto* caption = qobject_cast<const ScaleText*>(*it)) {
            if (dirty.isNull() || dirty.intersects(caption->bounds()))
                paintText(painter, *caption, background);
        }
    }
    painter.restore();
}

void RiskScale::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange
        || e->type() == QEvent::StyleChange)
        m_background = QPixmap();
    QWidget::changeEvent(e);
}

void RiskScale::childEvent(QChildEvent* e)
{
    // A shape or text deleted on its own must not stay in the painting order.
    if (e->removed()) {
        m_stack.removeAll(e->child());
        m_background = QPixmap();
    }
    QWidget::childEvent(e);
}

} // namespace dovrina::qt
