// The window built from the layout data. Coordinates are 96-dpi pixels of the
// client area below the menu bar; Qt's high-DPI scaling scales them.
#include "qt/Window.h"

#include "form/Layout.h"
#include "qt/Button.h"
#include "qt/CheckBox.h"
#include "qt/Edit.h"
#include "qt/Fonts.h"
#include "qt/GoalsWindow.h"
#include "qt/GroupBox.h"
#include "qt/Label.h"
#include "qt/Memo.h"
#include "qt/RadioButton.h"
#include "qt/Regional.h"
#include "qt/RiskScale.h"
#include "qt/Text.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>

#include <map>
#include <utility>

namespace dovrina::qt {

namespace layout = form::layout;

namespace {

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

QRect toRect(const layout::Rect& r)
{
    return { r.left, r.top, r.width, r.height };
}

QColor colour(const layout::Colour& c, const QPalette& palette)
{
    switch (c.role) {
    case layout::Colour::Role::Fixed:
        return { c.rgb.red, c.rgb.green, c.rgb.blue };
    case layout::Colour::Role::WindowText:
        return palette.color(QPalette::WindowText);
    case layout::Colour::Role::Face:
        return palette.color(QPalette::Window);
    case layout::Colour::Role::EditBackground:
        return palette.color(QPalette::Base);
    case layout::Colour::Role::ToolTip:
        return palette.color(QPalette::ToolTipBase);
    }
    return {};
}

template <typename T> T* model(TForm1& form, std::string_view name)
{
    return static_cast<T*>(form.component(name));
}

// The window face's bold is drawn by hand where it has none of its own.
void applyFont(Label* label, layout::Font font)
{
    QFont f = font == layout::Font::Field ? fieldFont() : windowFont();
    if (font == layout::Font::WindowBold) {
        if (windowFontNeedsFakeBold())
            label->setFakeBold(true);
        else
            f.setBold(true);
    }
    if (f != label->font()) // most inherit the window's: setting it again costs start-up time
        label->setFont(f);
}

QFont reportFont()
{
    QFont font = windowFont();
    if (windowFontNeedsFakeBold()) {
        // The bitmap face has no bold and a text editor cannot draw it twice:
        // the report takes the field face at the window's size instead.
        font = fieldFont();
        font.setPixelSize(windowFont().pixelSize());
    }
    font.setBold(true);
    return font;
}

void describe(QWidget* widget, const layout::Control& c)
{
    widget->setObjectName(text(c.name));
    widget->setGeometry(toRect(c.rect));
    if (!c.hint.empty())
        widget->setToolTip(text(c.hint));
    if (!c.accessibleName.empty())
        widget->setAccessibleName(text(c.accessibleName));
    if (!c.accessibleDescription.empty())
        widget->setAccessibleDescription(text(c.accessibleDescription));
}

} // namespace

Window::Window(QWidget* parent)
    : QMainWindow(parent)
    , m_desktop(this)
    , m_form(std::make_unique<TForm1>(m_desktop))
    , m_goalsForm(std::make_unique<form::GoalsForm>(m_desktop))
{
    createControls();
    createMenu();
    setTabOrder();
    m_form->onStateChanged = [this] { m_goalsForm->refresh(); };
}

// The widgets go first: they hold pointers into the forms' controls.
Window::~Window()
{
    delete m_goalsWindow;
    m_goalsWindow = nullptr;
    delete m_scrollArea;
    m_scrollArea = nullptr;
}

void Window::createControls()
{
    const layout::Window& w = layout::window();
    setObjectName(text(w.name));
    setWindowTitle(text(layout::windowCaption()));
    setFont(windowFont());
    move(w.left, w.top);
    resize(w.outerWidth, w.outerHeight);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(w.clientWidth, w.clientHeight);
    m_client->setToolTip(text(w.hint)); // every control without a hint of its own shows this one
    m_scrollArea->setWidget(m_client);
    setCentralWidget(m_scrollArea);

    TForm1& form = *m_form;
    std::map<std::string_view, QWidget*> widgets;
    RiskScale* scale = nullptr;
    auto parentOf
        = [&](const layout::Control& c) { return c.parent.empty() ? m_client : widgets.at(c.parent); };

    for (const layout::Control& c : layout::controls()) {
        const QColor fore = colour(c.text, palette());
        switch (c.kind) {
        case layout::Kind::Label: {
            auto* label = c.unit.empty() ? new Label(m_client)
                                         : new Label(*model<form::Label>(form, c.name), m_client);
            describe(label, c);
            applyFont(label, c.font);
            label->setTextColour(fore);
            if (c.background.role != layout::Colour::Role::Face)
                label->setBackground(colour(c.background, palette()));
            if (c.align == layout::Align::Centre)
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setAutoSize(c.autoSize);
            if (!c.caption.empty())
                label->setCaption(text(c.caption));
            widgets[c.name] = label;
            break;
        }
        case layout::Kind::Bar:
        case layout::Kind::Marker:
        case layout::Kind::ScaleText: {
            if (!scale) {
                // One widget paints the whole scale, so the marker can be ANDed with what lies beneath.
                const layout::Rect area = layout::scaleArea();
                scale = new RiskScale(QRect(area.left, area.top, area.width, area.height), m_client);
                scale->setObjectName(QStringLiteral("RiskScale"));
            }
            if (c.kind == layout::Kind::ScaleText) {
                const bool bold = c.font == layout::Font::WindowBold;
                const Qt::Alignment align = c.align == layout::Align::Centre ? Qt::AlignHCenter | Qt::AlignTop
                                                                             : Qt::AlignLeft | Qt::AlignTop;
                scale->addText(text(c.name), toRect(c.rect), text(c.caption), fore, align, bold);
                if (c.name == "Label7")
                    scale->setAccessibleName(text(c.caption));
            } else if (c.kind == layout::Kind::Bar) {
                scale->addBar(text(c.name), toRect(c.rect), colour(c.background, palette()));
            } else {
                scale->addMarker(text(c.name), toRect(c.rect), fore)->bind(*model<form::Shape>(form, c.name));
            }
            break;
        }
        case layout::Kind::Edit: {
            auto* edit = new Edit(*model<form::Edit>(form, c.name), m_client);
            describe(edit, c);
            edit->setFont(fieldFont());
            widgets[c.name] = edit;
            break;
        }
        case layout::Kind::GroupBox: {
            auto* box = new GroupBox(m_client);
            describe(box, c);
            widgets[c.name] = box;
            break;
        }
        case layout::Kind::RadioButton:
        case layout::Kind::CheckBox: {
            QAbstractButton* option = nullptr;
            if (c.kind == layout::Kind::RadioButton)
                option = new RadioButton(*model<form::RadioButton>(form, c.name), parentOf(c));
            else
                option = new CheckBox(*model<form::CheckBox>(form, c.name), parentOf(c));
            describe(option, c);
            option->setText(text(c.caption));
            widgets[c.name] = option;
            break;
        }
        case layout::Kind::Button: {
            auto* button = new Button(*model<form::Button>(form, c.name), m_client);
            describe(button, c);
            button->setText(text(c.caption));
            widgets[c.name] = button;
            break;
        }
        case layout::Kind::Memo: {
            auto* memo = new Memo(*model<form::Memo>(form, c.name), m_client);
            describe(memo, c);
            memo->setFont(reportFont());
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
            ->setValueOf(field, field->accessibleDescription(), text(c.unit));
    }

    // The arrow keys walk the box's own controls in their tab order.
    auto* box = static_cast<GroupBox*>(widgets.at("GroupBox1"));
    QList<QWidget*> inBox;
    for (const std::string_view name : layout::tabChain())
        if (widgets.at(name)->parentWidget() == box)
            inBox.append(widgets.at(name));
    box->setArrowOrder(inBox);
}

void Window::createMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    std::map<std::string_view, QMenu*> menus;
    for (const layout::MenuItem& item : layout::menu()) {
        if (item.parent.empty()) {
            QMenu* menu = bar->addMenu(text(item.caption));
            menu->setObjectName(text(item.name));
            menus[item.name] = menu;
            continue;
        }
        QAction* action = menus.at(item.parent)->addAction(text(item.caption));
        action->setObjectName(text(item.name));
        action->setShortcut(QKeySequence::fromString(text(item.shortcut), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        const form::MenuItem* command = model<form::MenuItem>(*m_form, item.name);
        connect(action, &QAction::triggered, this, [command] { command->userClicked(); });
        // Also on the window itself, so the shortcuts work while no menu is open.
        addAction(action);
    }
    auto* goals = new QAction(this);
    goals->setObjectName(QStringLiteral("goals1"));
    goals->setShortcut(
        QKeySequence::fromString(text(form::goals::kOpenShortcut), QKeySequence::PortableText));
    goals->setShortcutContext(Qt::WindowShortcut);
    connect(goals, &QAction::triggered, this, &Window::openGoals);
    addAction(goals);
}

// F2 is not on the menu: the calculator's menu stays as it was.
void Window::openGoals()
{
    if (!m_goalsWindow)
        m_goalsWindow = new GoalsWindow(*m_goalsForm, this);
    m_goalsForm->open();
}

void Window::setTabOrder()
{
    QWidget* previous = nullptr;
    for (const std::string_view name : layout::tabChain()) {
        auto* next = m_client->findChild<QWidget*>(text(name));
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
        m_goalsForm->refresh();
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
