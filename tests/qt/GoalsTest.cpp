// The goals window on Qt: F2 from the calculator, its places, live updates
// without taking the focus, the mini scales' pixels, screen-reader names,
// Ctrl+C, Ctrl+P and Esc, and closing with the calculator.
#include "PrintHooks.h"
#include "WindowFixture.h"

#include "common/GoalsTexts.h"
#include "common/Patients.h"

#include "form/GoalsLayout.h"
#include "qt/Control.h"
#include "qt/GoalsRows.h"
#include "qt/GoalsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <utility>

namespace {

using dovrina::qt::GoalsRows;
using dovrina::qt::GoalsWindow;
using dovrina::qt::Label;

void type(dovrina::qt::Edit* field, const QString& text)
{
    field->enter();
    QTest::keyClicks(field, text);
}

// `patient` entered as a user would: its fields typed with keys, its boxes clicked.
void typePatient(const Widgets& w, const Patient& patient)
{
    dovrina::qt::Edit* const fields[] = { w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5 };
    for (std::size_t i = 0; i < patient.fields.size(); ++i)
        type(fields[i], qs(patient.fields[i]));
    dovrina::qt::RadioButton* sex = patient.male ? w.RadioButton1 : w.RadioButton2;
    if (!sex->isChecked())
        QTest::mouseClick(sex, Qt::LeftButton);
    const std::pair<dovrina::qt::CheckBox*, bool> boxes[] = { { w.CheckBox1, patient.smoker },
        { w.CheckBox2, patient.diabetic }, { w.CheckBox3, patient.leftVentricularHypertrophy },
        { w.CheckBox4, patient.ischaemicHeartDisease } };
    for (const auto& [box, ticked] : boxes)
        if (box->isChecked() != ticked)
            QTest::mouseClick(box, Qt::LeftButton);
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

// The calculator shown and active, a patient entered, then F2.
class GoalsFixture : public WindowFixture
{
public:
    using WindowFixture::WindowFixture;

    // The goals window once it is up (null if it is not), after `patient` was entered; none:
    // the calculator as it starts, its data incomplete.
    GoalsWindow* open(const Patient* patient = &kFirstPatient)
    {
        if (!showAndActivate())
            return nullptr;
        if (patient)
            typePatient(widgets(), *patient);
        return pressF2(*this);
    }
};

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

// Whether `button` has the focus and shows it: it looks otherwise without the focus. A focus
// the program gives must draw its frame as a Tab's does; a focus without one looks like no
// focus at all. The button keeps the focus.
bool showsFocus(QWidget* button)
{
    if (QApplication::focusWidget() != button)
        return false;
    const QImage focused = button->grab().toImage();
    button->clearFocus();
    const QImage unfocused = button->grab().toImage();
    button->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == button && focused != unfocused;
}

QString accessibleName(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

const QString kFirstPatientComma
    = QString::fromUtf8(kFirstPatientGoals.data(), static_cast<qsizetype>(kFirstPatientGoals.size()));

namespace layout = dovrina::form::layout;

// What lies beneath the marker at (x, y) of a mini scale: the last bar there, else the window face.
QColor beneath(int x, int y, const QColor& face)
{
    QColor colour = face;
    for (const auto& bar : dovrina::form::goals::miniBars()) {
        const layout::Rect& r = bar.rect;
        if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height)
            colour = QColor(bar.colour.rgb.red, bar.colour.rgb.green, bar.colour.rgb.blue);
    }
    return colour;
}

// What is wrong with the marker in `scale`, one mini scale's pixels, or nothing: it must stand
// whole at exactly `marker`, a rounded square whose outline is the navy ANDed with what lies
// beneath, the bands showing through its inside, and nothing of it outside. In device pixels:
// at twice the size, half a pen too many or too few shows.
QString markerFault(const QImage& scale, const layout::Rect& marker, const QColor& face)
{
    const int ratio = qRound(scale.devicePixelRatio());
    const int left = marker.left * ratio, top = marker.top * ratio;
    const int right = (marker.left + marker.width) * ratio - 1,
              bottom = (marker.top + marker.height) * ratio - 1;
    const auto under = [&](int x, int y) { return beneath(x / ratio, y / ratio, face); };
    const auto at = [](int x, int y) { return QStringLiteral(" at %1,%2").arg(x).arg(y); };
    QList<bool> column(scale.width()), line(scale.height());
    for (int y = 0; y < scale.height(); ++y)
        for (int x = 0; x < scale.width(); ++x) {
            const QColor below = under(x, y);
            const QColor pixel = scale.pixelColor(x, y);
            if (pixel == below)
                continue;
            if (x < left || x > right || y < top || y > bottom)
                return QStringLiteral("marker outside its place") + at(x, y);
            const QColor navy(0, 0, 128);
            if (pixel
                != QColor(below.red() & navy.red(), below.green() & navy.green(), below.blue() & navy.blue()))
                return QStringLiteral("not the outline ANDed with what lies beneath") + at(x, y);
            column[x] = line[y] = true;
        }
    for (int x = left; x <= right; ++x)
        if (!column[x])
            return QStringLiteral("clipped: nothing of the marker in column %1").arg(x);
    for (int y = top; y <= bottom; ++y)
        if (!line[y])
            return QStringLiteral("clipped: nothing of the marker in line %1").arg(y);
    const int middle = (top + bottom) / 2;
    if (scale.pixelColor(left, middle) == under(left, middle)
        || scale.pixelColor(right, middle) == under(right, middle))
        return QStringLiteral("no outline on its sides");
    const int centre = (left + right) / 2;
    if (scale.pixelColor(centre, middle) != under(centre, middle))
        return QStringLiteral("the bands do not show through its inside");
    for (const QPoint corner :
        { QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom) })
        if (scale.pixelColor(corner) != under(corner.x(), corner.y()))
            return QStringLiteral("a square corner") + at(corner.x(), corner.y());
    return {};
}

// One row at `risk` (10 years), as the form would show it.
dovrina::form::GoalsRowView rowAt(double risk)
{
    dovrina::form::GoalsRowView row;
    row.label = "Rischio attuale";
    row.fiveYears = "1.00";
    row.tenYears = QString::number(risk, 'f', 2).toStdString();
    row.marker = dovrina::form::goals::miniMarker(risk);
    return row;
}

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
        // "stampa" is greyed: "copia" has the focus, shown.
        auto* copy = part<dovrina::qt::Button>(goals, "GoalsCopy");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(copy));
        QVERIFY(showsFocus(copy));

        // Back to the calculator, F2 from a field: the same window, in front again.
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        w.Edit3->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit3));
        QCOMPARE(pressF2(f), goals);
        QTRY_VERIFY(goals->isActiveWindow());
        QCOMPARE(f.window().findChildren<GoalsWindow*>().size(), 1);
    }

    // Opened, "copia" has the focus and shows it, as after a Tab; raised again, the focus stays
    // where the user left it; closed and opened again, "copia" again.
    void theFocusOnOpeningIsOnCopyAndShown()
    {
        GoalsFixture f;
        GoalsWindow* goals = f.open();
        QVERIFY(goals);
        QTRY_VERIFY(goals->isActiveWindow());
        auto* copy = part<dovrina::qt::Button>(goals, "GoalsCopy");
        auto* print = part<dovrina::qt::Button>(goals, dovrina::form::goals::kPrintName.data());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(copy));
        QVERIFY(showsFocus(copy));

        QTest::keyClick(goals, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(print));
        const auto backToTheCalculator = [&] {
            f.window().activateWindow();
            QTRY_VERIFY(f.window().isActiveWindow() && !goals->isActiveWindow());
            f.widgets().Edit3->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.widgets().Edit3));
        };
        backToTheCalculator();
        QCOMPARE(pressF2(f), goals);
        QTRY_VERIFY(goals->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(print));

        QTest::keyClick(goals, Qt::Key_Escape);
        QTRY_VERIFY(!goals->isVisible());
        backToTheCalculator();
        QCOMPARE(pressF2(f), goals);
        QTRY_VERIFY(goals->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(copy));
        QVERIFY(showsFocus(copy));
    }

    void placesFollowTheLayoutAndTheContentNeverShrinks()
    {
        GoalsFixture f;
        GoalsWindow* goals = f.open();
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
        GoalsFixture f;
        const Widgets& w = f.widgets();
        GoalsWindow* goals = f.open(nullptr);
        QVERIFY(goals);
        QVERIFY(part<Label>(goals, "GoalsIncomplete")->isVisible());
        QCOMPARE(rowsOf(goals)->rowCount(), 0);

        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        typePatient(w, kFirstPatient);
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
        GoalsFixture f;
        const Widgets& w = f.widgets();
        GoalsWindow* goals = f.open();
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
        GoalsFixture f;
        GoalsWindow* goals = f.open();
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

    // The marker whole at the form's place wherever the risk puts it: at either end of the
    // scale too, where the bars start half a marker in.
    void miniMarkersStandWholeAtTheirPlace_data()
    {
        QTest::addColumn<double>("risk");
        QTest::newRow("0 %") << 0.0;
        QTest::newRow("0.5 %") << 0.5;
        QTest::newRow("23.41 %") << 23.41;
        QTest::newRow("100 %") << 100.0;
    }
    void miniMarkersStandWholeAtTheirPlace()
    {
        QFETCH(double, risk);
        GoalsRows rows(nullptr);
        rows.resize(dovrina::form::goals::window().clientWidth, 140);
        const dovrina::form::GoalsRowView row = rowAt(risk);
        rows.display({ row }, {});
        const QImage scale = rows.grab(rows.partRect(0, GoalsRows::Part::Scale)).toImage();
        const QString fault = markerFault(scale, row.marker, rows.palette().color(QPalette::Window));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // What the window shows, not what it copies: the fixed texts of each state, the rows and the
    // first row's marker, on the first F2 with either data and after each change between them.
    void showsTheRowsOrTheIncompleteLine_data()
    {
        QTest::addColumn<bool>("completeFirst");
        QTest::newRow("complete data on the first F2") << true;
        QTest::newRow("incomplete data on the first F2") << false;
    }
    void showsTheRowsOrTheIncompleteLine()
    {
        QFETCH(bool, completeFirst);
        GoalsFixture f;
        const Widgets& w = f.widgets();
        GoalsWindow* goals = f.open(completeFirst ? &kFirstPatient : nullptr);
        QVERIFY(goals);
        GoalsRows* rows = rowsOf(goals);
        namespace g = dovrina::form::goals;
        // Each fixed text and the button: shown with complete data, with incomplete data.
        struct Part {
            const char* name;
            bool withComplete;
            bool withIncomplete;
        };
        const Part parts[] = {
            { "GoalsHeading", true, true }, { "GoalsFiveYears", true, true }, { "GoalsTenYears", true, true },
            { "GoalsIncomplete", false, true }, { "GoalsAgeLabel", true, false },
            { "GoalsCaveat", true, false }, { "GoalsCopy", true, true },
            { "GoalsPrint", true, true }, // greyed, not hidden, with incomplete data
        };
        const QColor face = goals->palette().color(QPalette::Window);
        const QRect scale = rows->partRect(0, GoalsRows::Part::Scale).translated(rows->pos());
        const auto shows = [&](bool complete) {
            QCoreApplication::processEvents();
            for (const Part& p : parts) {
                auto* widget = goals->findChild<QWidget*>(QString::fromLatin1(p.name));
                QVERIFY2(widget, p.name);
                QVERIFY2(widget->isVisible() == (complete ? p.withComplete : p.withIncomplete), p.name);
            }
            QCOMPARE(rows->isVisible(), true);
            QCOMPARE(rows->rowCount(), complete ? g::kRowSlots : 0);
            QCOMPARE(rows->age().isEmpty(), !complete);
            if (complete)
                QCOMPARE(QString::fromStdString(rows->row(0).label), QStringLiteral("Rischio attuale"));
            const QImage shown = goals->grab(scale).toImage();
            if (complete) {
                const QString fault = markerFault(shown, rows->row(0).marker, face);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            } else {
                // No scale where a row would stand: no band and no marker.
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x) {
                        const QColor pixel = shown.pixelColor(x, y);
                        QVERIFY(pixel != beneath(x, y, face) || pixel == face);
                        QVERIFY(pixel != QColor(0, 0, 128));
                    }
            }
        };
        shows(completeFirst);
        if (QTest::currentTestFailed())
            return;
        // Age 500, then back to 50: the data fail the input test and pass it again.
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        const auto age = [&](Qt::Key k) {
            w.Edit1->setFocus();
            w.Edit1->setCursorPosition(2);
            QTest::keyClick(w.Edit1, k);
        };
        if (completeFirst) {
            age(Qt::Key_0);
            shows(false);
            if (QTest::currentTestFailed())
                return;
            age(Qt::Key_Backspace);
            shows(true);
        } else {
            typePatient(w, kFirstPatient);
            shows(true);
            if (QTest::currentTestFailed())
                return;
            QTest::keyClick(w.Edit1, Qt::Key_F8);
            shows(false);
        }
    }

    // The headings of the risks stand right-aligned, as the numbers under them do.
    void riskHeadingsStandRightAlignedOverTheirNumbers()
    {
        GoalsFixture f;
        GoalsWindow* goals = f.open();
        QVERIFY(goals);
        namespace g = dovrina::form::goals;
        const QColor face = goals->palette().color(QPalette::Window);
        // The last column with ink in `place` of the window, counted from its left edge.
        const auto inkRight = [&](const layout::Rect& place) {
            const QImage image
                = goals->grab(QRect(place.left, place.top, place.width, place.height)).toImage();
            for (int x = image.width() - 1; x >= 0; --x)
                for (int y = 0; y < image.height(); ++y)
                    if (image.pixelColor(x, y) != face)
                        return x;
            return -1;
        };
        for (const auto& [heading, part] : { std::pair("GoalsFiveYears", g::RowPart::FiveYears),
                 std::pair("GoalsTenYears", g::RowPart::TenYears) }) {
            const layout::Rect& place = g::find(heading)->rect;
            layout::Rect number = g::rowPart(part);
            number.top += g::rowTop(0);
            QVERIFY2(inkRight(place) >= place.width - 3, heading);
            QVERIFY2(inkRight(number) >= number.width - 3, heading);
        }
    }

    void screenReadersHearEveryRowWithItsValues()
    {
        GoalsFixture f("it_IT");
        GoalsWindow* goals = f.open();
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

        // Tab goes round the buttons in their tab order: from "copia" to "stampa" and back.
        QTRY_VERIFY(goals->isActiveWindow());
        auto* copy = part<dovrina::qt::Button>(goals, "GoalsCopy");
        auto* print = part<dovrina::qt::Button>(goals, dovrina::form::goals::kPrintName.data());
        copy->setFocus();
        QTest::keyClick(goals, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(print));
        QTest::keyClick(goals, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(copy));
    }

    void ctrlCAndTheCopyButtonCopyItsText()
    {
        GoalsFixture f("it_IT");
        const Widgets& w = f.widgets();
        GoalsWindow* goals = f.open();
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

    // "stampa" beside "copia", greyed while the data are incomplete, each button's hint saying
    // what it does or, greyed, why; Ctrl+P and a click on the greyed button ask nothing.
    void printButtonStandsBesideCopyGreyedUntilTheDataAreComplete()
    {
        GoalsFixture f;
        GoalsWindow* goals = f.open(nullptr);
        QVERIFY(goals);
        QTRY_VERIFY(goals->isActiveWindow());
        namespace g = dovrina::form::goals;
        const layout::Control& printDesign = *g::find(g::kPrintName);
        const layout::Control& copyDesign = *g::find("GoalsCopy");
        auto* print = part<dovrina::qt::Button>(goals, g::kPrintName.data());
        auto* copy = part<dovrina::qt::Button>(goals, "GoalsCopy");
        QVERIFY(print && copy);
        QVERIFY(print->isVisible());
        QCOMPARE(print->text(), QStringLiteral("stampa"));
        QCOMPARE(print->geometry(), dovrina::qt::toRect(printDesign.rect));
        QCOMPARE(print->y(), copy->y());
        QVERIFY(print->x() > copy->geometry().right());
        QCOMPARE(QAccessible::queryAccessibleInterface(print)->text(QAccessible::Description),
            qs(printDesign.accessibleDescription));
        QCOMPARE(copy->toolTip(), qs(copyDesign.hint));

        PrintDialog dialog;
        PrintHooks hooks(dialog, true);
        const auto looks = [&] { return print->grab().toImage(); };
        // Incomplete data: greyed, and its hint says why, even greyed.
        QVERIFY(!print->isEnabled());
        QCOMPARE(print->toolTip(), qs(printDesign.disabledHint));
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), print->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(print, &help);
        QTRY_COMPARE(QToolTip::text(), qs(printDesign.disabledHint));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QImage greyed = looks();
        QTest::keyClick(goals, Qt::Key_P, Qt::ControlModifier);
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(dialog.shown, 0);

        // Complete data: it takes input, with its own hint, and looks it.
        // Waiting for the calculator's window is not enough: it counts as active while its
        // goals window is.
        f.window().activateWindow();
        QTRY_VERIFY(f.window().isActiveWindow());
        typePatient(f.widgets(), kFirstPatient);
        QVERIFY(print->isEnabled());
        QCOMPARE(print->toolTip(), qs(printDesign.hint));
        QCOMPARE(copy->toolTip(), qs(copyDesign.hint));
        QVERIFY(looks() != greyed);
        QCOMPARE(looks().size(), greyed.size());

        // F8: greyed again.
        QTest::keyClick(f.widgets().Edit1, Qt::Key_F8);
        QVERIFY(!print->isEnabled());
        QCOMPARE(print->toolTip(), qs(printDesign.disabledHint));
        QVERIFY(looks() == greyed);
        QVERIFY(copy->isEnabled());
    }

    // Ctrl+P and "stampa" both open the print dialog over the goals window, the job named as the
    // form says; accepted, one page goes to the printer (here a PDF), cancelled nothing does;
    // neither shows a box, and "stampa" has the focus again, shown.
    void ctrlPAndThePrintButtonPrintOnePage_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Ctrl+P, printed") << true << true;
        QTest::newRow("Ctrl+P, cancelled") << true << false;
        QTest::newRow("stampa, printed") << false << true;
        QTest::newRow("stampa, cancelled") << false << false;
    }
    void ctrlPAndThePrintButtonPrintOnePage()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, accepted);
        GoalsFixture f;
        GoalsWindow* goals = f.open();
        QVERIFY(goals);
        QTRY_VERIFY(goals->isActiveWindow());
        QTemporaryDir dir;
        PrintDialog dialog { .file = dir.filePath(QStringLiteral("sheet.pdf")) };
        dialog.answer = accepted ? QDialog::Accepted : QDialog::Rejected;
        PrintHooks hooks(dialog, true);
        if (byKey)
            QTest::keyClick(goals, Qt::Key_P, Qt::ControlModifier);
        else
            QTest::mouseClick(
                part<dovrina::qt::Button>(goals, dovrina::form::goals::kPrintName.data()), Qt::LeftButton);
        QCOMPARE(dialog.shown, 1);
        QCOMPARE(dialog.owner, static_cast<QWidget*>(goals));
        QCOMPARE(dialog.copies, 1);
        QCOMPARE(dialog.docName, QStringLiteral("Dovrina - foglio per il paziente"));
        if (accepted) {
            const Pdf pdf = readPdf(dialog.file);
            QCOMPARE(pdf.pages, 1);
            QCOMPARE(pdf.points, QSizeF(595, 842)); // A4, as the dialog chose
            // The sheet's texts in its one face, regular and bold, and no picture: all vectors.
            QCOMPARE(
                pdf.fonts, (QStringList { QStringLiteral("DejaVuSans"), QStringLiteral("DejaVuSans-Bold") }));
            QCOMPARE(pdf.images, 0);
        } else {
            QVERIFY(!QFile::exists(dialog.file));
        }
        QVERIFY(f.boxes.isEmpty());
        QVERIFY(goals->isVisible());
        auto* print = part<dovrina::qt::Button>(goals, dovrina::form::goals::kPrintName.data());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(print));
        QVERIFY(showsFocus(print));
    }

    // What the form says of a print that could not be made, in a box over the goals window; then
    // "stampa" has the focus, shown.
    void aPrintNotMadeSaysWhyOverTheGoalsWindow_data()
    {
        QTest::addColumn<bool>("printers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<bool>("reason");
        QTest::newRow("no printer") << false << QStringLiteral("Nessuna stampante installata.") << 0 << false;
        QTest::newRow("the printer fails") << true << QStringLiteral("Stampa non riuscita.") << 1 << true;
    }
    void aPrintNotMadeSaysWhyOverTheGoalsWindow()
    {
        QFETCH(bool, printers);
        QFETCH(QString, text);
        QFETCH(int, dialogs);
        QFETCH(bool, reason);
        GoalsFixture f;
        GoalsWindow* goals = f.open();
        QVERIFY(goals);
        QTRY_VERIFY(goals->isActiveWindow());
        QTemporaryDir dir;
        // A file the printer cannot write: it fails once the dialog is accepted.
        PrintDialog dialog { .file = dir.filePath(QStringLiteral("missing/sheet.pdf")) };
        PrintHooks hooks(dialog, printers);
        QTest::keyClick(goals, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(dialog.shown, dialogs);
        QCOMPARE(f.boxes.size(), 1);
        // A failure's second line is the system's reason (here: no such folder).
        const QStringList lines = f.boxes[0].text.split(QLatin1Char('\n'));
        QCOMPARE(lines[0], text);
        QCOMPARE(lines.size(), reason ? 2 : 1);
        QCOMPARE(f.boxes[0].caption, goals->windowTitle());
        QCOMPARE(f.boxes[0].owner, static_cast<QWidget*>(goals));
        auto* print = part<dovrina::qt::Button>(goals, dovrina::form::goals::kPrintName.data());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(print));
        QVERIFY(showsFocus(print));
    }

    void escClosesAndTheCalculatorTakesItAlong()
    {
        GoalsFixture f;
        GoalsWindow* goals = f.open(nullptr);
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
