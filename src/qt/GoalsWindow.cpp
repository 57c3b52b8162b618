// Coordinates are 96-dpi pixels of the client area; Qt's high-DPI scaling scales them.
#include "qt/GoalsWindow.h"

#include "qt/Button.h"
#include "qt/Fonts.h"
#include "qt/GoalsRows.h"
#include "qt/Label.h"
#include "qt/MessageBox.h"
#include "qt/PrintModule.h"
#include "qt/Text.h"

#include <QAction>
#include <QCloseEvent>

#include <algorithm>

namespace dovrina::qt {

namespace layout = form::layout;
namespace goals = form::goals;

GoalsWindow::GoalsWindow(form::GoalsForm& form, QWidget* calculator)
    : QWidget(calculator, Qt::Window)
    , m_form(form)
{
    const goals::Window& w = goals::window();
    setObjectName(toQt(w.name));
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
    const layout::Rect last = goals::rowBand(goals::kRowSlots - 1);
    const int bottom = std::max(last.top + last.height, age.top + age.height);
    m_rows->setGeometry(0, goals::rowTop(0), goals::window().clientWidth, bottom - goals::rowTop(0));
    m_rows->setAccessibleName(toQt(goals::kHeading));
    for (const layout::Control& c : goals::controls()) {
        if (form::Button* model = m_form.button(c.name)) {
            auto* button = new Button(*model, this);
            button->design(c);
            m_parts.push_back({ &c, button });
        } else if (c.name != goals::kAgeName) { // the age is painted with the rows
            auto* label = new Label(this);
            label->design(c);
            m_parts.push_back({ &c, label });
        }
    }
}

void GoalsWindow::createShortcuts()
{
    auto shortcut = [this](std::string_view keys, auto act) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence::fromString(toQt(keys), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, act);
        addAction(action);
    };
    shortcut(goals::kCopyShortcut, [this] { m_form.copy(); });
    shortcut(goals::kPrintShortcut, [this] { m_form.print(); });
    shortcut(goals::kCloseShortcut, [this] { m_form.close(); });
}

void GoalsWindow::display(const form::GoalsView& view)
{
    m_rows->display(view.rows, toQt(view.age));
    // The fixed texts and the buttons follow only whether the data are complete and the age's
    // name: most keystrokes change neither.
    if (m_partsShown && view.complete == m_partsComplete && view.ageAccessibleName == m_ageAccessibleName)
        return;
    m_partsShown = true;
    m_partsComplete = view.complete;
    m_ageAccessibleName = view.ageAccessibleName;
    for (const auto& [c, part] : m_parts) {
        // Each change of a name is an event for screen readers, and costs one even without them.
        const std::string_view name = view.accessibleName(*c);
        if (!name.empty() && part->accessibleName() != toQt(name))
            part->setAccessibleName(toQt(name));
        // Hidden or shown as such, whether the window shows yet or not.
        part->setVisible(view.shows(*c));
        if (c->kind != layout::Kind::Button)
            continue;
        // A greyed button keeps a hint: it says why.
        part->setEnabled(view.enables(*c));
        const QString hint = toQt(view.hint(*c));
        if (part->toolTip() != hint)
            part->setToolTip(hint);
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

form::PrintOutcome GoalsWindow::print(std::string_view documentName, const form::PageSource& source)
{
    return printThroughModule(this, toQt(documentName), source);
}

void GoalsWindow::focus(std::string_view name)
{
    const QString wanted = toQt(name);
    const auto found
        = std::ranges::find_if(m_parts, [&](const auto& p) { return p.second->objectName() == wanted; });
    if (found == m_parts.end())
        return;
    // Shown as focused, as after a Tab: most styles draw the focus frame only in a window whose
    // focus the keyboard moved, and a focus set by the program does not count as such.
    setAttribute(Qt::WA_KeyboardFocusChange);
    found->second->setFocus(Qt::TabFocusReason);
    found->second->update();
}

void GoalsWindow::showMessage(const std::string& text, const std::string& caption)
{
    qt::showMessage(toQt(text), toQt(caption), MessageIcon::None, this);
}

void GoalsWindow::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted())
        m_form.closed();
}

} // namespace dovrina::qt
