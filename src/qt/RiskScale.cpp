#include "qt/RiskScale.h"

#include "qt/Fonts.h"
#include "qt/Text.h"

#include <QAccessibleWidget>
#include <QChildEvent>
#include <QPainter>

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
    m_bounds.moveLeft(left);
    m_scale->update();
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
    setGeometry(area);
}

Shape* RiskScale::addBar(const QString& name, const QRect& bounds, const QColor& colour)
{
    auto* bar = new Shape(Shape::Kind::Bar, bounds, colour, this);
    bar->setObjectName(name);
    m_stack.append(bar);
    update();
    return bar;
}

Shape* RiskScale::addMarker(const QString& name, const QRect& bounds, const QColor& outline)
{
    auto* marker = new Shape(Shape::Kind::Marker, bounds, outline, this);
    marker->setObjectName(name);
    m_stack.append(marker);
    update();
    return marker;
}

ScaleText* RiskScale::addText(const QString& name, const QRect& bounds, const QString& text,
    const QColor& colour, Qt::Alignment alignment, bool bold)
{
    auto* caption = new ScaleText(bounds, text, colour, alignment, bold, this);
    caption->setObjectName(name);
    m_stack.append(caption);
    update();
    return caption;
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

void paintMarker(QPainter& painter, const Shape& marker)
{
    painter.save();
    // A bitwise AND with what lies beneath: the white inside lets the bar show
    // through, the navy outline turns black over the bars. Needs the raster
    // engine and no antialiasing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.setPen(QPen(marker.colour(), 2));
    painter.setBrush(Qt::white);
    const QRect b = marker.bounds();
    painter.drawRoundedRect(QRectF(b.left() + 2, b.top() + 18, 14, 14), 3, 3);
    painter.restore();
}

} // namespace

void RiskScale::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.translate(-pos()); // shapes and texts are placed in the parent's coordinates
    const QColor background = palette().color(QPalette::Window);
    for (QObject* item : std::as_const(m_stack)) {
        if (const auto* shape = qobject_cast<const Shape*>(item)) {
            if (shape->kind() == Shape::Kind::Bar)
                painter.fillRect(shape->bounds(), shape->colour());
            else
                paintMarker(painter, *shape);
        } else if (const auto* caption = qobject_cast<const ScaleText*>(item)) {
            paintText(painter, *caption, background);
        }
    }
}

void RiskScale::childEvent(QChildEvent* e)
{
    // A shape or text deleted on its own must not stay in the painting order.
    if (e->removed())
        m_stack.removeAll(e->child());
    QWidget::childEvent(e);
}

} // namespace dovrina::qt
