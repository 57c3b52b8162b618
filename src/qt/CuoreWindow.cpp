// Coordinates are 96-dpi pixels of the client area; Qt's high-DPI scaling scales them.
#include "qt/CuoreWindow.h"

#include "qt/Button.h"
#include "qt/CheckBox.h"
#include "qt/Colours.h"
#include "qt/Control.h"
#include "qt/Edit.h"
#include "qt/Fonts.h"
#include "qt/GlyphCache.h"
#include "qt/Label.h"
#include "qt/RiskScale.h"
#include "qt/Text.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>

namespace dovrina::qt {

namespace layout = form::layout;
namespace cuore = form::cuore;

// A line whose text follows the data: a keystroke in the calculator may change it, and laying
// a text out anew is most of what painting a label costs. Each text it has shown is kept painted
// and copied when it shows again, where QLabel would lay it out on every paint. It is as wide as
// its text and paints all of itself, so that a change repaints (and sends the display) no more
// than the text. Still a label to screen readers, its text its name.
class LiveLine : public Label
{
public:
    explicit LiveLine(QWidget* parent)
        : Label(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void showText(const QString& text)
    {
        setCaption(text);
        const int width = text.isEmpty() ? 1 : qRound(painted().deviceIndependentSize().width());
        if (width != this->width())
            resize(width, height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (text().isEmpty()) {
            painter.fillRect(rect(), background());
            return;
        }
        const QPixmap& pixmap = painted();
        const QRect place = QStyle::alignedRect(
            layoutDirection(), alignment(), pixmap.deviceIndependentSize().toSize(), contentsRect());
        // The text's pixmap has the background too: only what it leaves is filled.
        for (const QRect& r : QRegion(rect()) - QRegion(place))
            painter.fillRect(r, background());
        painter.drawPixmap(place.topLeft(), pixmap);
    }

    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange
            || e->type() == QEvent::StyleChange)
            m_stale = true;
        Label::changeEvent(e);
    }

private:
    QColor background() const { return parentWidget()->palette().color(parentWidget()->backgroundRole()); }

    // The text painted on the window's background.
    const QPixmap& painted()
    {
        const qreal ratio = devicePixelRatioF();
        if (m_stale || ratio != m_texts.ratio()) {
            m_texts.reset(font(), palette().color(foregroundRole()), background(), ratio);
            m_stale = false;
        }
        return m_texts.text(text());
    }

    GlyphCache m_texts;
    bool m_stale = true;
};

namespace {

// Where the scale leaves pixels: its bands and numerals, and the marker's square at either end.
// Narrower than the layout's scale area, which spans the window and the marker's whole control:
// the scale shows and hides with the score, and what it covers is repainted each time.
QRect paintedScaleArea()
{
    QRect area;
    for (const layout::Control& c : cuore::controls())
        if (c.kind == layout::Kind::Bar || c.kind == layout::Kind::ScaleText)
            area |= toRect(c.rect);
    const QRect square = toRect(layout::kMarkerLook.square);
    for (const int tenths : { 0, 1000 })
        area |= square.translated(toRect(cuore::marker(tenths)).topLeft()).adjusted(-1, -1, 1, 1);
    return area;
}

} // namespace

CuoreWindow::CuoreWindow(form::CuoreForm& form, QWidget* calculator)
    : QWidget(calculator, Qt::Window)
    , m_form(form)
{
    const cuore::Window& w = cuore::window();
    setObjectName(toQt(w.name));
    setWindowTitle(toQt(cuore::windowCaption()));
    setFont(windowFont());
    // Never smaller than what it shows; it may grow.
    setMinimumSize(w.clientWidth, w.clientHeight);
    resize(w.clientWidth, w.clientHeight);
    createControls();
    createShortcuts();
    m_form.attach(this);
}

CuoreWindow::~CuoreWindow()
{
    m_form.attach(nullptr);
    m_form.closed();
}

void CuoreWindow::createControls()
{
    QWidget* box = nullptr;
    QWidget* field = nullptr;
    QWidget* copy = nullptr;
    for (const layout::Control& c : cuore::controls()) {
        switch (c.kind) {
        case layout::Kind::CheckBox: {
            auto* option = new CheckBox(*static_cast<form::CheckBox*>(m_form.component(c.name)), this);
            option->design(c);
            box = option;
            break;
        }
        case layout::Kind::Edit: {
            auto* edit = new Edit(*static_cast<form::Edit*>(m_form.component(c.name)), this);
            edit->design(c);
            field = edit;
            break;
        }
        case layout::Kind::Button: {
            auto* button = new Button(*static_cast<form::Button*>(m_form.component(c.name)), this);
            button->design(c);
            copy = button;
            break;
        }
        case layout::Kind::Bar:
        case layout::Kind::Marker:
        case layout::Kind::ScaleText: {
            if (!m_scale) {
                // One widget paints the six bands, their numerals and the marker ANDed over them.
                m_scale = new RiskScale(paintedScaleArea(), this);
                m_scale->setObjectName(QStringLiteral("CuoreScale"));
                m_scale->setAccessibleName(toQt(cuore::kClassLabel));
                m_scale->hide();
            }
            if (c.kind == layout::Kind::Bar) {
                m_scale->addBar(toQt(c.name), toRect(c.rect), colourOf(c.background, palette()));
            } else if (c.kind == layout::Kind::Marker) {
                m_marker = m_scale->addMarker(toQt(c.name), toRect(c.rect), colourOf(c.text, palette()));
            } else {
                const Qt::Alignment align = c.align == layout::Align::Centre ? Qt::AlignHCenter | Qt::AlignTop
                                                                             : Qt::AlignLeft | Qt::AlignTop;
                m_scale->addText(toQt(c.name), toRect(c.rect), toQt(c.caption), colourOf(c.text, palette()),
                    align, c.font == layout::Font::WindowBold);
            }
            break;
        }
        default: {
            // Fixed texts are set once; the others follow the view.
            const bool follows = c.shown != layout::Shown::Always || c.caption.empty();
            if (!follows) {
                auto* label = new Label(this);
                label->design(c);
                break;
            }
            auto* line = new LiveLine(this);
            line->design(c);
            line->showText(toQt(c.caption));
            const bool shown = c.shown == layout::Shown::Always;
            line->setVisible(shown);
            m_lines.push_back({ &c, line, std::string(c.caption), shown });
            break;
        }
        }
    }
    // Box, field, "copia": the layout's tab order.
    QWidget::setTabOrder(box, field);
    QWidget::setTabOrder(field, copy);
}

void CuoreWindow::createShortcuts()
{
    auto shortcut = [this](std::string_view keys, auto act) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence::fromString(toQt(keys), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, act);
        addAction(action);
    };
    // The field refuses Ctrl+C's override (qt::Edit), so the window's copy wins there too.
    shortcut(cuore::kCopyShortcut, [this] { m_form.copy(); });
    shortcut(cuore::kCloseShortcut, [this] { m_form.close(); });
}

void CuoreWindow::display(const form::CuoreView& view)
{
    for (Line& line : m_lines) {
        // A hidden line keeps the text it last showed: most keys that hide a line show it again
        // with the same text, and a line shown again is set first, then shown.
        const bool shown = view.shows(*line.control);
        if (!shown) {
            if (line.shown) {
                line.shown = false;
                line.label->hide();
            }
            continue;
        }
        const std::string_view text = view.caption(*line.control);
        if (text != line.text) {
            line.text = text;
            // A line's text is its name to screen readers (QLabel's own).
            line.label->showText(toQt(text));
        }
        if (!line.shown) {
            line.shown = true;
            line.label->show();
        }
    }
    // The bands, numerals and marker all show with a score, none without.
    if (view.scored != m_scaleShown) {
        m_scaleShown = view.scored;
        m_scale->setVisible(view.scored);
    }
    if (!view.scored)
        return;
    m_marker->setLeft(view.marker.left);
    if (view.markerDescription != m_markerDescription) {
        m_markerDescription = view.markerDescription;
        m_scale->setRiskText(toQt(view.markerDescription));
    }
}

void CuoreWindow::bringToFront()
{
    show();
    raise();
    activateWindow();
}

void CuoreWindow::closeWindow()
{
    close();
}

void CuoreWindow::focus(std::string_view name)
{
    auto* wanted = findChild<QWidget*>(toQt(name), Qt::FindDirectChildrenOnly);
    if (!wanted)
        return;
    // Shown as focused, as after a Tab: most styles draw the focus frame only in a window whose
    // focus the keyboard moved, and a focus set by the program does not count as such.
    setAttribute(Qt::WA_KeyboardFocusChange);
    wanted->setFocus(Qt::TabFocusReason);
    wanted->update();
}

void CuoreWindow::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted())
        m_form.closed();
}

} // namespace dovrina::qt
