// The window built from the layout data. Coordinates are 96-dpi pixels of the
// client area below the menu bar; Qt's high-DPI scaling scales them.
#include "qt/Window.h"
#include "form/GoalsLayout.h"
#include "form/Layout.h"
#include "qt/Button.h"
#include "qt/CheckBox.h"
#include "qt/Colours.h"
#include "qt/Control.h"
#include "qt/CuoreWindow.h"
#include "qt/Edit.h"
#include "qt/Fonts.h"
#include "qt/GoalsWindow.h"
#include "qt/GroupBox.h"
#include "qt/Label.h"
#include "qt/Memo.h"
#include "qt/Menu.h"
#include "qt/RadioButton.h"
#include "qt/Regional.h"
#include "qt/RiskScale.h"
#include "qt/Text.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>

#include <map>
#include <utility>

namespace dovrina::qt {

namespace layout = form::layout;

namespace {

template <typename T> T* model(TForm1& form, std::string_view name)
{
    return static_cast<T*>(form.component(name));
}

} // namespace

Window::Window(QWidget* parent)
    : QMainWindow(parent)
    , m_desktop(this)
    , m_form(std::make_unique<TForm1>(m_desktop))
    , m_goalsForm(std::make_unique<form::GoalsForm>(m_desktop))
    , m_cuoreForm(std::make_unique<form::CuoreForm>(m_desktop))
{
    createControls();
    qt::createMenu(*this, *m_form);
    bindToolsMenu();
    setTabOrder();
    m_goalsForm->follow(*m_form);
    m_cuoreForm->follow(*m_form);
}

// The widgets go first: they hold pointers into the forms' controls.
Window::~Window()
{
    delete m_cuoreWindow;
    m_cuoreWindow = nullptr;
    delete m_goalsWindow;
    m_goalsWindow = nullptr;
    delete m_scrollArea;
    m_scrollArea = nullptr;
}

void Window::createControls()
{
    const layout::Window& w = layout::window();
    setObjectName(toQt(w.name));
    setWindowTitle(toQt(layout::windowCaption()));
    setFont(windowFont());
    move(w.left, w.top);
    resize(w.outerWidth, w.outerHeight);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(w.clientWidth, w.clientHeight);
    m_client->setToolTip(toQt(w.hint)); // every control without a hint of its own shows this one
    m_scrollArea->setWidget(m_client);
    setCentralWidget(m_scrollArea);

    TForm1& form = *m_form;
    std::map<std::string_view, QWidget*> widgets;
    RiskScale* scale = nullptr;
    auto parentOf
        = [&](const layout::Control& c) { return c.parent.empty() ? m_client : widgets.at(c.parent); };

    for (const layout::Control& c : layout::controls()) {
        const QColor fore = colourOf(c.text, palette());
        switch (c.kind) {
        case layout::Kind::Label: {
            auto* label = c.unit.empty() ? new Label(m_client)
                                         : new Label(*model<form::Label>(form, c.name), m_client);
            label->design(c);
            widgets[c.name] = label;
            break;
        }
        case layout::Kind::Bar:
        case layout::Kind::Marker:
        case layout::Kind::ScaleText: {
            if (!scale) {
                // One widget paints the whole scale, so the marker can be ANDed with what lies beneath.
                scale = new RiskScale(toRect(layout::scaleArea()), m_client);
                scale->setObjectName(QStringLiteral("RiskScale"));
            }
            if (c.kind == layout::Kind::ScaleText) {
                const bool bold = c.font == layout::Font::WindowBold;
                const Qt::Alignment align = c.align == layout::Align::Centre ? Qt::AlignHCenter | Qt::AlignTop
                                                                             : Qt::AlignLeft | Qt::AlignTop;
                scale->addText(toQt(c.name), toRect(c.rect), toQt(c.caption), fore, align, bold);
                if (layout::isScaleTitle(c))
                    scale->setAccessibleName(toQt(c.caption));
            } else if (c.kind == layout::Kind::Bar) {
                scale->addBar(toQt(c.name), toRect(c.rect), colourOf(c.background, palette()));
            } else {
                scale->addMarker(toQt(c.name), toRect(c.rect), fore)->bind(*model<form::Shape>(form, c.name));
            }
            break;
        }
        case layout::Kind::Edit: {
            auto* edit = new Edit(*model<form::Edit>(form, c.name), m_client);
            edit->design(c);
            widgets[c.name] = edit;
            break;
        }
        case layout::Kind::GroupBox: {
            auto* box = new GroupBox(m_client);
            box->design(c);
            widgets[c.name] = box;
            break;
        }
        case layout::Kind::RadioButton: {
            auto* option = new RadioButton(*model<form::RadioButton>(form, c.name), parentOf(c));
            option->design(c);
            widgets[c.name] = option;
            break;
        }
        case layout::Kind::CheckBox: {
            auto* option = new CheckBox(*model<form::CheckBox>(form, c.name), parentOf(c));
            option->design(c);
            widgets[c.name] = option;
            break;
        }
        case layout::Kind::Button: {
            auto* button = new Button(*model<form::Button>(form, c.name), m_client);
            button->design(c);
            widgets[c.name] = button;
            break;
        }
        case layout::Kind::Memo: {
            auto* memo = new Memo(*model<form::Memo>(form, c.name), m_client);
            memo->design(c);
            widgets[c.name] = memo;
            break;
        }
        }
    }

    // A screen reader hears each converted value with its field.
    for (const layout::Control& c : layout::controls()) {
        if (c.describes.empty())
            continue;
        QWidget* field = widgets.at(c.describes);
        static_cast<Label*>(widgets.at(c.name))
            ->setValueOf(field, field->accessibleDescription(), toQt(c.unit));
    }

    // The arrow keys walk the box's own controls in their tab order.
    auto* box = static_cast<GroupBox*>(widgets.at("GroupBox1"));
    QList<QWidget*> inBox;
    for (const std::string_view name : layout::tabChain())
        if (widgets.at(name)->parentWidget() == box)
            inBox.append(widgets.at(name));
    box->setArrowOrder(inBox);
}

// The menu "strumenti" opens the side windows; its items' shortcuts (F2, F3) are the only ones.
void Window::bindToolsMenu()
{
    m_form->obiettivi1->onClick = [this] { openGoals(); };
    m_form->cuore1->onClick = [this] { openCuore(); };
}

void Window::openGoals()
{
    if (!m_goalsWindow) {
        m_goalsWindow = new GoalsWindow(*m_goalsForm, this);
        placeGoals();
        // F3 there too: the CUORE window reads the same patient.
        auto* cuore = new QAction(m_goalsWindow);
        cuore->setObjectName(QStringLiteral("goalsCuore1"));
        cuore->setShortcut(
            QKeySequence::fromString(toQt(form::cuore::kOpenShortcut), QKeySequence::PortableText));
        cuore->setShortcutContext(Qt::WindowShortcut);
        connect(cuore, &QAction::triggered, this, &Window::openCuore);
        m_goalsWindow->addAction(cuore);
    }
    m_goalsForm->open();
}

// Beside the calculator the first time; after that where the user left it. Its frame is not
// known before it is shown, so it is taken to be the calculator's.
void Window::placeGoals()
{
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize outer = m_goalsWindow->size() + frame;
    const QRect work = screen()->availableGeometry();
    const QRect calculator = frameGeometry();
    const layout::Rect place = form::goals::openingPlace(
        { calculator.x(), calculator.y(), calculator.width(), calculator.height() }, outer.width(),
        outer.height(), { work.x(), work.y(), work.width(), work.height() });
    m_goalsWindow->move(place.left, place.top);
}

void Window::openCuore()
{
    if (!m_cuoreWindow) {
        m_cuoreWindow = new CuoreWindow(*m_cuoreForm, this);
        placeCuore();
    }
    m_cuoreForm->open();
}

// Below where the goals window first opens, whether it was ever opened or not: the goals
// window's outer height is its client height and the frame, taken to be the calculator's.
void Window::placeCuore()
{
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize outer = m_cuoreWindow->size() + frame;
    const int goalsHeight = form::goals::window().clientHeight + frame.height();
    const QRect work = screen()->availableGeometry();
    const QRect calculator = frameGeometry();
    const layout::Rect place = form::cuore::openingPlace(
        { calculator.x(), calculator.y(), calculator.width(), calculator.height() }, outer.width(),
        outer.height(), { work.x(), work.y(), work.width(), work.height() }, goalsHeight);
    m_cuoreWindow->move(place.left, place.top);
}

void Window::setTabOrder()
{
    QWidget* previous = nullptr;
    for (const std::string_view name : layout::tabChain()) {
        auto* next = m_client->findChild<QWidget*>(toQt(name));
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void Window::afterFirstPaint(std::function<void()> work)
{
    m_afterFirstPaint = std::move(work);
}

bool Window::event(QEvent* e)
{
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::Paint && m_afterFirstPaint)
        QTimer::singleShot(0, this, std::exchange(m_afterFirstPaint, {}));
    return handled;
}

void Window::changeEvent(QEvent* e)
{
    // Qt reports every activation; the form runs FormActivate on the first only.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        m_form->activated();
    if (e->type() == QEvent::LocaleChange) {
        refreshDecimalSymbol();
        m_form->decimalSymbolChanged();
    }
    QMainWindow::changeEvent(e);
}

void Window::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_sized)
        applyOuterSize();
}

void Window::closeEvent(QCloseEvent* e)
{
    QMainWindow::closeEvent(e);
    if (e->isAccepted() && m_goalsWindow)
        m_goalsWindow->close();
    if (e->isAccepted() && m_cuoreWindow)
        m_cuoreWindow->close();
}

void Window::applyOuterSize()
{
    // Qt sizes the client area; the frame is known only once the window is
    // shown, and is empty where no window manager draws one.
    const QSize frame = frameGeometry().size() - geometry().size();
    const layout::Window& w = layout::window();
    resize(QSize(w.outerWidth, w.outerHeight) - frame);
    m_sized = true;
}

} // namespace dovrina::qt
