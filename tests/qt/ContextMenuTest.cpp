// The fields' and the report's context menus, built by the program: the
// toolkit's own entries, separators, shortcuts and enabled rules, in Italian;
// "Incolla" as the clipboard's text allows. The toolkit's standard buttons
// speak Italian too.
#include "qt/ContextMenu.h"
#include "WindowFixture.h"
#include "qt/Translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>

#include <memory>

using dovrina::qt::createEditMenu;

namespace {

// Each entry as shown, with its state; a separator as "--".
QStringList entries(QMenu* menu)
{
    QStringList shown;
    for (const QAction* action : menu->actions())
        shown << (action->isSeparator() ? QStringLiteral("--")
                : action->isEnabled()   ? action->text()
                                        : action->text() + QStringLiteral(" (off)"));
    return shown;
}

QStringList captions(QMenu* menu)
{
    QStringList shown;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            shown << action->text().section(QLatin1Char('\t'), 0, 0);
    return shown;
}

enum class Target { Field, Report };

} // namespace

class ContextMenuTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dovrina::qt::installToolkitTranslation(*qApp)); }

    // Against the toolkit's own menu, built on the same widget in the same
    // state (here its clipboard is in-process: asking it cannot wait).
    void sameAsTheToolkitsMenu_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("clipboard"); // empty: cleared
        for (const Target target : { Target::Field, Target::Report }) {
            const char* where = target == Target::Field ? "field, " : "report, ";
            const auto row = [&](const char* state, const char* clipboard) {
                QTest::addRow("%s%s, clipboard '%s'", where, state, clipboard)
                    << target << QString::fromLatin1(state) << QString::fromLatin1(clipboard);
            };
            row("empty", "");
            row("empty", "42");
            row("typed", "42"); // undo available
            row("typed, undone", ""); // redo available
            row("part selected", "42");
            row("all selected", "");
            row("read-only with text", "42");
            row("read-only, selected", "");
        }
    }

    void sameAsTheToolkitsMenu()
    {
        QFETCH(Target, target);
        QFETCH(QString, state);
        QFETCH(QString, clipboard);
        WindowFixture f;
        QVERIFY(f.showAndActivate());
        QWidget* widget = target == Target::Field ? static_cast<QWidget*>(f.widgets().Edit1)
                                                  : static_cast<QWidget*>(f.widgets().Memo1);
        widget->setFocus();
        if (state != QLatin1String("empty"))
            QTest::keyClicks(widget, QStringLiteral("50"));
        if (state.contains(QLatin1String("undone")))
            QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        if (state.contains(QLatin1String("part selected")))
            QTest::keyClick(widget, Qt::Key_Left, Qt::ShiftModifier);
        if (state.contains(QLatin1String("all selected")) || state.endsWith(QLatin1String(", selected")))
            QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        if (state.startsWith(QLatin1String("read-only")))
            widget->setProperty("readOnly", true);
        if (clipboard.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(clipboard);

        std::unique_ptr<QMenu> standard, ours;
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            standard.reset(edit->createStandardContextMenu());
            ours.reset(createEditMenu(edit, [] {}));
        } else {
            auto* memo = qobject_cast<QPlainTextEdit*>(widget);
            standard.reset(memo->createStandardContextMenu());
            ours.reset(createEditMenu(memo, [] {}));
        }
        QCOMPARE(entries(ours.get()), entries(standard.get()));
    }

    // In Italian whatever the locale (the tests run under C); "Incolla" runs
    // the paste it is given, and is offered only for a text.
    void italianAndPastingThroughTheCaller()
    {
        WindowFixture f;
        QVERIFY(f.showAndActivate());
        dovrina::qt::Edit* edit = f.widgets().Edit1;
        QGuiApplication::clipboard()->setText(QStringLiteral("42"));
        int pasted = 0;
        std::unique_ptr<QMenu> menu(createEditMenu(edit, [&pasted] { ++pasted; }));
        QCOMPARE(captions(menu.get()),
            QStringList(
                { "Ann&ulla", "&Rifai", "&Taglia", "&Copia", "&Incolla", "Elimina", "Seleziona tutto" }));
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste && paste->isEnabled());
        paste->trigger();
        QCOMPARE(pasted, 1);
        QCOMPARE(edit->text(), QString()); // the caller's paste, not the toolkit's

        QGuiApplication::clipboard()->setText(QString());
        menu.reset(createEditMenu(f.widgets().Memo1, [] {}));
        QVERIFY(!menu->findChild<QAction*>(QStringLiteral("edit-paste"))->isEnabled());
    }

    void standardButtonsInItalian()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Dovrina"), QStringLiteral("?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Sì"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Annulla"));
    }
};

QTEST_MAIN(ContextMenuTest)
#include "ContextMenuTest.moc"
