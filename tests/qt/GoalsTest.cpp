// The goals window on Qt: F2 from the calculator, its places, live updates
// without taking the focus, the mini scales' pixels, screen-reader names,
// Ctrl+C and Esc, and closing with the calculator.
#include "WindowFixture.h"

#include "common/GoalsTexts.h"

#include "form/GoalsLayout.h"
#include "qt/GoalsRows.h"
#include "qt/GoalsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QTest>

namespace {

using dovrina::qt::GoalsRows;
using dovrina::qt::GoalsWindow;
using dovrina::qt::Label;

void type(dovrina::qt::Edit* field, const QString& text)
{
    field->enter();
    QTest::keyClicks(field, text);
}

// Man 50, 140 mmHg, 220/45, triglycerides 150, smoker, typed with keys.
void firstPatient(const Widgets& w)
{
    type(w.Edit1, QStringLiteral("50"));
    type(w.Edit2, QStringLiteral("140"));
    type(w.Edit3, QStringLiteral("220"));
    type(w.Edit4, QStringLiteral("45"));
    type(w.Edit5, QStringLiteral("150"));
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
}

// F2 where the focus is in the calculator; the goals window once it is up.
GoalsWindow* pressF2(WindowFixture& f)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    GoalsWindow* goals = f.window().goalsWindow();
    if (goals && !QTest::qWaitForWindowExposed(goals))
        return nullptr;
    return goals;
}

template <typename T> T* part(GoalsWindow* goals, const char* name)
{
    return goals->findChild<T*>(QString::fromLatin1(name));
}

GoalsRows* rowsOf(GoalsWindow* goals)
{
    return part<GoalsRows>(goals, "GoalsRows");
}

QString shownRow(GoalsWindow* goals, int slot)
{
    const auto& row = rowsOf(goals)->row(slot);
    return QString::fromStdString(row.label + " " + row.fiveYears + " " + row.tenYears);
}

QString accessibleName(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

const QString kFirstPatientComma
    = QString::fromUtf8(kFirstPatientGoals.data(), static_cast<qsizetype>(kFirstPatientGoals.size()));

} // namespace

class GoalsTest : public QObject
{
    Q_OBJECT
private slots:
    void f2FromAnyControlOpensThenRaisesOneWindow()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        QVERIFY(f.window().goalsWindow() == nullptr);

        // From the report, where the calculator has no other use for F2.
        w.Memo1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Memo1));
        GoalsWindow* goals = pressF2(f);
        QVERIFY(goals);
        QCOMPARE(goals->windowTitle(), QStringLiteral("Obiettivi - ") + f.window().windowTitle());
        QTRY_VERIFY(goals->isActiveWindow());
        QCOMPARE(w.Memo1->text(), QString()); // the report is untouched

        // Back to the calculator, F2 from a field: the same window, in front again.
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        w.Edit3->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit3));
        QCOMPARE(pressF2(f), goals);
        QTRY_VERIFY(goals->isActiveWindow());
        QCOMPARE(f.window().findChildren<GoalsWindow*>().size(), 1);
    }

    void placesFollowTheLayoutAndTheContentNeverShrinks()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        firstPatient(w);
        GoalsWindow* goals = pressF2(f);
        QVERIFY(goals);
        namespace g = dovrina::form::goals;
        QCOMPARE(goals->minimumSize(), QSize(g::window().clientWidth, g::window().clientHeight));
        const auto& columns = g::rowColumns();
        GoalsRows* rows = rowsOf(goals);
        QCOMPARE(rows->geometry().topLeft(), QPoint(0, g::rowTop(0)));
        QCOMPARE(rows->rowCount(), g::kRowSlots);
        for (int slot = 0; slot < g::kRowSlots; ++slot) {
            const int top = g::rowTop(slot);
            // In the window's pixels: the layout's place of each part of each slot.
            auto place = [&](GoalsRows::Part p) { return rows->partRect(slot, p).translated(rows->pos()); };
            QCOMPARE(place(GoalsRows::Part::Label),
                QRect(
                    columns.label.left, top + columns.label.top, columns.label.width, columns.label.height));
            QCOMPARE(place(GoalsRows::Part::TenYears).topLeft(),
                QPoint(columns.tenYears.left, top + columns.tenYears.top));
            QCOMPARE(
                place(GoalsRows::Part::Scale).topLeft(), QPoint(columns.scale.left, top + columns.scale.top));
            QVERIFY(rows->geometry().contains(place(GoalsRows::Part::Scale)));
        }
        QCOMPARE(shownRow(goals, 1), QStringLiteral("Senza fumo 5.57 13.16"));
        QCOMPARE(rowsOf(goals)->age(), QStringLiteral("oltre 74 anni"));
        const auto* age = g::find("GoalsAge");
        QCOMPARE(rowsOf(goals)->ageRect().translated(rowsOf(goals)->pos()),
            QRect(age->rect.left, age->rect.top, age->rect.width, age->rect.height));
        QVERIFY(!part<Label>(goals, "GoalsIncomplete")->isVisible());
        const auto* caveat = g::find("GoalsCaveat");
        QCOMPARE(part<Label>(goals, "GoalsCaveat")->geometry(),
            QRect(caveat->rect.left, caveat->rect.top, caveat->rect.width, caveat->rect.height));
    }

    void followsTheCalculatorWithoutTakingTheFocus()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        GoalsWindow* goals = pressF2(f);
        QVERIFY(goals);
        QVERIFY(part<Label>(goals, "GoalsIncomplete")->isVisible());
        QCOMPARE(rowsOf(goals)->rowCount(), 0);

        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        firstPatient(w);
        QCOMPARE(shownRow(goals, 0), QStringLiteral("Rischio attuale 11.08 23.41"));
        QVERIFY(!part<Label>(goals, "GoalsIncomplete")->isVisible());

        // One more digit of HDL: the rows follow at once, the focus stays in the field.
        w.Edit4->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit4));
        w.Edit4->setCursorPosition(2);
        QTest::keyClick(w.Edit4, Qt::Key_0);
        QCOMPARE(QString::fromStdString(rowsOf(goals)->row(0).fiveYears), QStringLiteral("0.77"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit4));
        QVERIFY(f.window().isActiveWindow());
        QVERIFY(goals->isVisible());

        // F8: back to the incomplete line, the two missing rows hidden.
        QTest::keyClick(w.Edit4, Qt::Key_F8);
        QVERIFY(part<Label>(goals, "GoalsIncomplete")->isVisible());
        QCOMPARE(rowsOf(goals)->rowCount(), 0);
        QCOMPARE(rowsOf(goals)->age(), QString());
        QVERIFY(!part<Label>(goals, "GoalsCaveat")->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit1));
    }

    // Each keystroke repaints only the cells that changed: what is on screen must still be what
    // a whole new paint gives, as rows come and go, labels move up and markers move.
    void liveRepaintsMatchAWholePaint()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        firstPatient(w);
        GoalsWindow* goals = pressF2(f);
        QVERIFY(goals);
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        GoalsRows* rows = rowsOf(goals);
        auto onScreen = [&] {
            QCoreApplication::processEvents();
            return goals->screen()
                ->grabWindow(goals->winId())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        auto wholePaint = [&] { return goals->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const auto key = [&](dovrina::qt::Edit* field, Qt::Key k) {
            QTest::keyClick(field, k);
            return onScreen() == wholePaint();
        };
        if (onScreen().size() != wholePaint().size())
            QSKIP("this platform grabs the window at another scale than the widget's");
        QVERIFY(onScreen() == wholePaint());
        w.Edit3->setFocus();
        w.Edit3->setCursorPosition(3);
        QVERIFY(key(w.Edit3, Qt::Key_Backspace)); // 22: the lipid row goes, the rows below move up
        QVERIFY(key(w.Edit3, Qt::Key_0)); // 220: it comes back
        QVERIFY(key(w.Edit3, Qt::Key_0)); // 2200: every risk and marker moves
        w.Edit1->setFocus();
        w.Edit1->setCursorPosition(2);
        QVERIFY(key(w.Edit1, Qt::Key_0)); // age 500: no rows at all
        QVERIFY(key(w.Edit1, Qt::Key_Backspace)); // 50: all back
        QCOMPARE(rows->rowCount(), 6);
    }

    void miniScaleMarkersStandAtEachRowsRisk()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        firstPatient(w);
        GoalsWindow* goals = pressF2(f);
        QVERIFY(goals);
        const QColor black(0, 0, 0), lime(0, 255, 0), yellow(255, 255, 0), navy(0, 0, 128);
        // 23.41 % (the calculator's marker at 88 px): the 7 px marker from 22 to 28 (the bars start 3 px in),
        // its outline ANDed black over the bands, the bands through its inside.
        GoalsRows* rows = rowsOf(goals);
        const QImage current = rows->grab(rows->partRect(0, GoalsRows::Part::Scale)).toImage();
        QCOMPARE(current.pixelColor(22, 8), black);
        QCOMPARE(current.pixelColor(28, 8), black);
        QCOMPARE(current.pixelColor(25, 8), yellow);
        QCOMPARE(current.pixelColor(25, 0), navy); // above the bands, over the window face
        QCOMPARE(current.pixelColor(20, 8), lime);
        QCOMPARE(current.pixelColor(30, 8), yellow);
        // 6.48 % for the reference person: the marker moved left, into the green.
        const QImage reference = rows->grab(rows->partRect(5, GoalsRows::Part::Scale)).toImage();
        QCOMPARE(reference.pixelColor(6, 8), black);
        QCOMPARE(reference.pixelColor(9, 8), lime);
        QCOMPARE(reference.pixelColor(20, 8), lime);
        QCOMPARE(
            reference.pixelColor(22, 8), yellow); // yellow lies over the green's end, as on the calculator
        QCOMPARE(reference.pixelColor(63, 8), QColor(255, 0, 0));
    }

    void screenReadersHearEveryRowWithItsValues()
    {
        WindowFixture f("it_IT");
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        firstPatient(w);
        GoalsWindow* goals = pressF2(f);
        QVERIFY(goals);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(rowsOf(goals));
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 6);
        QCOMPARE(list->child(0)->text(QAccessible::Name),
            QStringLiteral("Rischio attuale: 5 anni 11,08, 10 anni 23,41"));
        QCOMPARE(list->child(1)->text(QAccessible::Name),
            QStringLiteral("Senza fumo: 5 anni 5,57, 10 anni 13,16"));
        QCOMPARE(
            list->child(1)->text(QAccessible::Description), QStringLiteral("rischio a 10 anni: 13,16 %"));
        QCOMPARE(list->child(1)->role(), QAccessible::ListItem);
        QCOMPARE(list->indexOfChild(list->child(5)), 5);
        QCOMPARE(list->child(1)->parent(), list);
        QCOMPARE(accessibleName(part<Label>(goals, "GoalsAgeLabel")),
            QString::fromUtf8("Età cardiovascolare: oltre 74 anni"));
        QCOMPARE(accessibleName(part<dovrina::qt::Button>(goals, "GoalsCopy")), QStringLiteral("copia"));

        // Tab reaches the copy button.
        QTRY_VERIFY(goals->isActiveWindow());
        auto* copy = part<dovrina::qt::Button>(goals, "GoalsCopy");
        QTest::keyClick(goals, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(copy));
    }

    void ctrlCAndTheCopyButtonCopyItsText()
    {
        WindowFixture f("it_IT");
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        firstPatient(w);
        GoalsWindow* goals = pressF2(f);
        QVERIFY(goals);
        QTRY_VERIFY(goals->isActiveWindow());
        QApplication::clipboard()->clear();
        QTest::keyClick(goals, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), kFirstPatientComma);

        QApplication::clipboard()->clear();
        QTest::mouseClick(part<dovrina::qt::Button>(goals, "GoalsCopy"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), kFirstPatientComma);
        // The calculator's report was not copied instead.
        QCOMPARE(w.Memo1->text().left(10), QStringLiteral("Stima risc"));
    }

    void escClosesAndTheCalculatorTakesItAlong()
    {
        WindowFixture f;
        QVERIFY(f.showAndActivate());
        GoalsWindow* goals = pressF2(f);
        QVERIFY(goals);
        QTRY_VERIFY(goals->isActiveWindow());
        QTest::keyClick(goals, Qt::Key_Escape);
        QTRY_VERIFY(!goals->isVisible());
        QVERIFY(!f.window().goalsForm().isOpen());

        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        QCOMPARE(pressF2(f), goals);
        QVERIFY(goals->isVisible());
        f.window().close();
        QVERIFY(!goals->isVisible());
        QVERIFY(!f.window().goalsForm().isOpen());
    }
};

QTEST_MAIN(GoalsTest)
#include "GoalsTest.moc"
