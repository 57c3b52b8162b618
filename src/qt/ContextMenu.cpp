#include "qt/ContextMenu.h"

#include "qt/Clipboard.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace dovrina::qt {

namespace {

// How long a closed menu stays: well past the accessibility bridge's wait on
// the registry for a key.
constexpr int kKeptAfterClosing = 1000; // ms

// An editor's state when its menu opens, and what each entry does.
struct Editor {
    QWidget* widget;
    const char* context; // the toolkit's translation context for its own menu
    bool editable;
    bool canUndo;
    bool canRedo;
    bool hasSelection;
    bool canSelectAll;
    std::function<void()> undo, redo, cut, copy, paste, remove, selectAll;
};

bool matches(const QList<QKeySequence>& keys, const QKeySequence& key)
{
    return std::any_of(keys.begin(), keys.end(), [&key](const QKeySequence& k) { return k == key; });
}

// Whether the window has a shortcut of its own on `key` (Ctrl+C copies the
// whole report). The window's shortcuts are all actions added to it (Menu).
bool takenByWindow(const QWidget* editor, const QKeySequence& key)
{
    const auto actions = editor->window()->actions();
    return std::any_of(actions.begin(), actions.end(),
        [&key](const QAction* action) { return action->isEnabled() && matches(action->shortcuts(), key); });
}

// The shortcut shown beside an entry, as the toolkit shows it: not where the
// style hides shortcuts in context menus, nor where the window has the key.
QString shortcutText(const QWidget* editor, QKeySequence::StandardKey standard)
{
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)
        || !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return {};
    const QKeySequence key(standard);
    if (takenByWindow(editor, key))
        return {};
    return QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
}

// The theme's icon for an entry, looked up once: each lookup searches the icon
// directories again, a tenth of a second on a busy machine.
QIcon themeIcon(const char* name)
{
    static QHash<QString, QIcon> icons;
    // Before the application goes: an icon may hold the toolkit's resources.
    static const bool forgetOnExit = (qAddPostRoutine([] { icons.clear(); }), true);
    Q_UNUSED(forgetOnExit);
    const QString key = QLatin1String(name);
    auto found = icons.find(key);
    if (found == icons.end())
        found = icons.insert(key, QIcon::fromTheme(key));
    return *found;
}

QMenu* build(const Editor& e)
{
    auto* menu = new QMenu(e.widget);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    // Not deleted on closing: the accessibility bridge holds each key until the
    // screen reader's registry answers (at most 100 ms), and drops the key it
    // then finds without its receiver unfreed (the release of the Esc that
    // closed the menu).
    QObject::connect(menu, &QMenu::aboutToHide, menu,
        [menu] { QTimer::singleShot(kKeptAfterClosing, menu, &QObject::deleteLater); });
    const auto add = [&](const char* caption, QKeySequence::StandardKey key, const char* name,
                         const char* icon, bool enabled, const std::function<void()>& run) {
        QString text = QCoreApplication::translate(e.context, caption);
        if (key != QKeySequence::UnknownKey)
            text += shortcutText(e.widget, key);
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        if (const QIcon themed = themeIcon(icon); !themed.isNull())
            action->setIcon(themed);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, e.widget, run);
    };
    if (e.editable) {
        add("&Undo", QKeySequence::Undo, "edit-undo", "edit-undo", e.canUndo, e.undo);
        add("&Redo", QKeySequence::Redo, "edit-redo", "edit-redo", e.canRedo, e.redo);
        menu->addSeparator();
        add("Cu&t", QKeySequence::Cut, "edit-cut", "edit-cut", e.hasSelection, e.cut);
    }
    add("&Copy", QKeySequence::Copy, "edit-copy", "edit-copy", e.hasSelection, e.copy);
    if (e.editable) {
        add("&Paste", QKeySequence::Paste, "edit-paste", "edit-paste", clipboardOffersText(), e.paste);
        add("Delete", QKeySequence::UnknownKey, "edit-delete", "edit-delete", e.hasSelection, e.remove);
    }
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, "select-all", "edit-select-all", e.canSelectAll, e.selectAll);
    return menu;
}

} // namespace

QMenu* createEditMenu(QLineEdit* edit, const std::function<void()>& paste)
{
    const bool hasSelection = edit->hasSelectedText() && edit->echoMode() == QLineEdit::Normal;
    return build(Editor {
        .widget = edit,
        .context = "QLineEdit",
        .editable = !edit->isReadOnly(),
        .canUndo = edit->isUndoAvailable(),
        .canRedo = edit->isRedoAvailable(),
        .hasSelection = hasSelection,
        .canSelectAll = !edit->text().isEmpty() && edit->selectedText().size() != edit->text().size(),
        .undo = [edit] { edit->undo(); },
        .redo = [edit] { edit->redo(); },
        .cut = [edit] { edit->cut(); },
        .copy = [edit] { edit->copy(); },
        .paste = paste,
        .remove = [edit] { edit->del(); },
        .selectAll = [edit] { edit->selectAll(); },
    });
}

QMenu* createEditMenu(QPlainTextEdit* edit, const std::function<void()>& paste)
{
    return build(Editor {
        .widget = edit,
        .context = "QWidgetTextControl",
        .editable = !edit->isReadOnly(),
        .canUndo = edit->document()->isUndoAvailable(),
        .canRedo = edit->document()->isRedoAvailable(),
        .hasSelection = edit->textCursor().hasSelection(),
        .canSelectAll = !edit->document()->isEmpty(),
        .undo = [edit] { edit->undo(); },
        .redo = [edit] { edit->redo(); },
        .cut = [edit] { edit->cut(); },
        .copy = [edit] { edit->copy(); },
        .paste = paste,
        .remove =
            [edit] {
                QTextCursor cursor = edit->textCursor();
                cursor.removeSelectedText();
                edit->setTextCursor(cursor);
            },
        .selectAll = [edit] { edit->selectAll(); },
    });
}

} // namespace dovrina::qt
