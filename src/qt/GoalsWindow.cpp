// Coordinates are 96-dpi pixels of the client area; Qt's high-DPI scaling scales them.
#include "qt/GoalsWindow.h"

#include "qt/Button.h"
#include "qt/Fonts.h"
#include "qt/GoalsRows.h"
#include "qt/Label.h"
#include "qt/Text.h"

#include <QAction>
#include <QCloseEvent>

#include <algorithm>

namespace dovrina::qt {

namespace layout = form::layout;
namespace goals = form::goals;

namespace {

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

QRect toRect(const layout::Rect& r, int top = 0)
{
    return { r.left, r.top + top, r.width, r.height };
}

Label* makeLabel(QWidget* parent, const QString& name, const QRect& place, layout::Align align, bool bold)
{
    auto* label = new Label(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    if (align == layout::Align::Right)
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    else if (align == layout::Align::Centre)
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (bold) {
        if (windowFontNeedsFakeBold()) {
            label->setFakeBold(true);
        } else {
            QFont f = label->font();
            f.setBold(true);
            label->setFont(f);
        }
    }
    return label;
}

} // namespace

GoalsWindow::GoalsWindow(form::GoalsForm& form, QWidget* calculator)
    : QWidget(calculator, Qt::Window)
    , m_form(form)
{
    const goals::Window& w = goals::window();
    setObjectName(text(w.name));
    setWindowTitle(toQt(goals::windowCaption()));
    setFont(windowFont());
    // Never smaller than what it shows; it may grow.
    setMinimumSize(w.clientWidth, w.clientHeight);
    resize(w.clientWidth, w.clientHeight);
    createControls();
    createShortcuts();
    m_form.attach(this);
}

GoalsWindow::~GoalsWindow()
{
    m_form.attach(nullptr);
    m_form.closed();
}

void GoalsWindow::createControls()
{
    m_rows = new GoalsRows(this);
    m_rows->setObjectName(QStringLiteral("GoalsRows"));
    // The rows and, below them, the age.
    const layout::Rect& age = goals::find(goals::kAgeName)->rect;
    const int bottom = std::max(
        goals::rowTop(goals::kRowSlots - 1) + goals::rowColumns().scale.height, age.top + age.height);
    const int rowsHeight = bottom - goals::rowTop(0);
    m_rows->setGeometry(0, goals::rowTop(0), goals::window().clientWidth, rowsHeight);
    m_rows->setAccessibleName(text(goals::kHeading));
    for (const layout::Control& c : goals::controls()) {
        if (c.kind == layout::Kind::Button) {
            m_copy = new Button(m_form.copyButton(), this);
            m_copy->setObjectName(text(c.name));
            m_copy->setGeometry(toRect(c.rect));
            m_copy->setText(text(c.caption));
            m_copy->setAccessibleDescription(text(c.accessibleDescription));
            continue;
        }
        if (c.name == goals::kAgeName)
            continue; // painted with the rows
        Label* label
            = makeLabel(this, text(c.name), toRect(c.rect), c.align, c.font == layout::Font::WindowBold);
        label->setCaption(text(c.caption));
    }
}

void GoalsWindow::createShortcuts()
{
    auto shortcut = [this](std::string_view keys, auto act) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence::fromString(text(keys), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, act);
        addAction(action);
    };
    shortcut(goals::kCopyShortcut, [this] { m_form.copy(); });
    shortcut(goals::kCloseShortcut, [this] { m_form.close(); });
}

void GoalsWindow::display(const form::GoalsView& view)
{
    m_rows->display(view.rows, toQt(view.age));
    for (const layout::Control& c : goals::controls()) {
        QWidget* part = findChild<QWidget*>(text(c.name), Qt::FindDirectChildrenOnly);
        if (!part)
            continue; // the age, painted with the rows
        // Each change of a name is an event for screen readers, and costs one even without them.
        const QString name = toQt(view.accessibleName(c));
        if (!name.isEmpty() && part->accessibleName() != name)
            part->setAccessibleName(name);
        // Hidden or shown as such, whether the window shows yet or not.
        part->setVisible(view.shows(c));
    }
}

void GoalsWindow::bringToFront()
{
    show();
    raise();
    activateWindow();
}

void GoalsWindow::closeWindow()
{
    close();
}

void GoalsWindow::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted())
        m_form.closed();
}

} // namespace dovrina::qt
