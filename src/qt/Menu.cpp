/*
 * Builds the window's menu bar from the layout's table and ties each entry to the form's component
 * of the same name, then offers text widgets a filter that keeps Ctrl+C for the window.
 */
#include "qt/Menu.h"
#include "form/Layout.h"
#include "form/Unit1.h"
#include "qt/Text.h"

#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <map>

namespace dovrina::qt {

namespace layout = form::layout;

void createMenu(QMainWindow& window, TForm1& form)
{
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    std::map<std::string_view, QMenu*> menus;
    for (const layout::MenuItem& item : layout::menu()) {
        if (item.parent.empty()) {
            QMenu* menu = bar->addMenu(toQt(item.caption));
            menu->setObjectName(toQt(item.name));
            menus[item.name] = menu;
            continue;
        }
        // A menu must come before its entries in the layout: at() throws for a parent not yet
        // added.
        QAction* action = menus.at(item.parent)->addAction(toQt(item.caption));
        action->setObjectName(toQt(item.name));
        action->setShortcut(QKeySequence::fromString(toQt(item.shortcut), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        // The cast is unchecked, so this name must belong to a menu item, which must outlive the
        // action holding its raw pointer.
        const form::MenuItem* command = static_cast<const form::MenuItem*>(form.component(item.name));
        QObject::connect(action, &QAction::triggered, &window, [command] { command->userClicked(); });
        // Also on the window itself, so the shortcuts work while no menu is open.
        window.addAction(action);
    }
}

bool refuseCtrlCOverride(QEvent* e)
{
    if (e->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    // The keypad flag is masked out, while Ctrl+Shift+C stays with the widget.
    if (key->key() != Qt::Key_C || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    e->ignore();
    return true;
}

} // namespace dovrina::qt
