// What one keystroke costs in the window's cholesterol field (Edit3), where a
// digit runs the deepest cascade of handlers and rewrites the report, against
// the same keystroke in a bare QLineEdit. Both live in one process on the
// offscreen platform and are measured in interleaved rounds, so drift of the
// machine (frequency, other load) falls on both sides alike.
//
// A keystroke is QTest::keyClick (press and release) followed by one
// processEvents(): the report lays out its text in a queued call and widgets
// repaint from posted events, and both belong to the keystroke.
//
// With --goals the goals window is open (F2) while the field is typed into,
// and F2 to the goals window's first paint is timed too.
//
// Usage: keystroke_bench [--rounds N] [--pairs N] [--only window|bare] [--goals]
// (default: 30 rounds of 200 pairs "0" + Backspace on each side)
#include "Keystroke.h"
#include "Options.h"
#include "Stats.h"
#include "qt/Application.h"
#include "qt/Fonts.h"
#include "qt/GoalsRows.h"
#include "qt/GoalsWindow.h"
#include "qt/Memo.h"
#include "qt/Regional.h"
#include "qt/Window.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using dovrina::bench::count;
using dovrina::bench::has;
using dovrina::bench::kCholesterol;
using dovrina::bench::kCholesterolTyped;
using dovrina::bench::median;
using dovrina::bench::option;
using dovrina::bench::percentile;
using dovrina::bench::printSide;
using dovrina::bench::Samples;

// One keystroke, in microseconds, with whatever it posted handled.
double keystroke(QWidget* target, Qt::Key key)
{
    const Clock::time_point start = Clock::now();
    QTest::keyClick(target, key);
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The keys go to the active window's focused field, as a user's would.
void focus(QWidget* window, QLineEdit* field)
{
    window->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    field->end(false);
    QCoreApplication::processEvents();
}

void typePairs(QWidget* window, QLineEdit* field, int pairs, Samples* into)
{
    focus(window, field);
    for (int i = 0; i < pairs; ++i) {
        const double digit = keystroke(field, Qt::Key_0);
        const double back = keystroke(field, Qt::Key_Backspace);
        if (into) {
            into->digit.push_back(digit);
            into->backspace.push_back(back);
        }
    }
}

// Lists the widgets painted, to show that the measured keystroke includes its
// repaint and what it repaints.
class PaintLog : public QObject
{
public:
    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            const QRect r = static_cast<QPaintEvent*>(e)->rect();
            const QString name = watched->objectName().isEmpty()
                ? QString::fromLatin1(watched->metaObject()->className())
                : watched->objectName();
            painted += QStringLiteral("%1 %2x%3").arg(name).arg(r.width()).arg(r.height());
        }
        return QObject::eventFilter(watched, e);
    }
};

QStringList paintsOfOneKey(QLineEdit* field, Qt::Key key)
{
    PaintLog log;
    qApp->installEventFilter(&log);
    keystroke(field, key);
    qApp->removeEventFilter(&log);
    return log.painted;
}

// Tells when the goals window, or its rows, paints; on the application, so it
// sees the first paint of a window made by the key too.
class FirstPaint : public QObject
{
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint
            && (qobject_cast<dovrina::qt::GoalsWindow*>(watched)
                || qobject_cast<dovrina::qt::GoalsRows*>(watched)))
            seen = true;
        return QObject::eventFilter(watched, e);
    }
};

// Waits (bounded) until `window` is active both for Qt's widgets and for its
// shortcuts, which follow the focused QWindow: the two can arrive apart.
bool activeForShortcuts(QWidget* window)
{
    return QTest::qWaitFor([window] {
        return window->isActiveWindow() && QGuiApplication::focusWindow() == window->windowHandle();
    });
}

// F2 in Edit3 to the goals window's first paint, in milliseconds; a negative
// value when it never painted.
double f2ToFirstPaint(QWidget* window, QLineEdit* edit3)
{
    // F2 is a shortcut of the active window; on X the activation comes back later.
    focus(window, edit3);
    if (!activeForShortcuts(window))
        return -1;
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    const Clock::time_point start = Clock::now();
    QTest::keyClick(edit3, Qt::Key_F2);
    // Bounded: a window that never paints ends the wait, not the bench.
    const Clock::time_point giveUp = start + std::chrono::seconds(5);
    while (!paint.seen && Clock::now() < giveUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    qApp->removeEventFilter(&paint);
    return paint.seen ? ms : -1;
}

// Esc in the goals window closes it; the window that takes its place is the platform's choice.
bool closeGoals(QWidget* goals)
{
    goals->activateWindow();
    if (!activeForShortcuts(goals))
        return false;
    // To the focused control, where a user's key goes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    return !goals->isVisible();
}

bool expect(bool ok, const char* what)
{
    if (!ok)
        std::fprintf(stderr, "keystroke_bench: %s\n", what);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = count(argc, argv, "--rounds", 30);
    const int pairs = count(argc, argv, "--pairs", 200);
    // For a profiler: one side only, the other never typed into.
    const char* only = option(argc, argv, "--only");
    const bool typeWindow = !only || std::strcmp(only, "window") == 0;
    const bool typeBare = !only || std::strcmp(only, "bare") == 0;
    const bool withGoals = has(argc, argv, "--goals");
    const char* const mode = withGoals ? " (goals window open)" : "";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // As the program starts.
    dovrina::qt::Application app(argc, argv);
    dovrina::qt::loadWindowFonts();
    dovrina::qt::refreshDecimalSymbol();
    dovrina::qt::Window window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return expect(false, "the window was never exposed"), 1;

    TForm1& form = window.form();
    dovrina::bench::enterPatient(form);
    auto* edit3 = window.findChild<QLineEdit*>(QStringLiteral("Edit3"));
    auto* memo = window.findChild<dovrina::qt::Memo*>(QStringLiteral("Memo1"));
    if (!expect(edit3 && memo, "Edit3 or Memo1 not found"))
        return 1;

    // The same field alone: same font and size, nothing behind it.
    QWidget host;
    host.setGeometry(window.geometry().translated(40, 40));
    auto* bare = new QLineEdit(&host);
    bare->setFont(dovrina::qt::fieldFont());
    bare->setGeometry(edit3->geometry());
    bare->setText(QLatin1String(kCholesterol));
    host.show();
    if (!QTest::qWaitForWindowExposed(&host))
        return expect(false, "the bare field's window was never exposed"), 1;

    // F2 as a user presses it, in the focused field: it goes through the window's shortcut.
    dovrina::qt::GoalsWindow* goals = nullptr;
    double firstOpen = -1; // the first F2 makes the window as well
    if (withGoals) {
        firstOpen = f2ToFirstPaint(&window, edit3);
        goals = window.goalsWindow();
        if (!expect(firstOpen >= 0 && goals && goals->isVisible() && window.goalsForm().isOpen(),
                "F2 did not open and paint the goals window"))
            return 1;
        if (!expect(QTest::qWaitForWindowExposed(goals), "the goals window was never exposed"))
            return 1;
        // Back to the calculator, the goals window open beside it, as a user types.
        focus(&window, edit3);
        if (!expect(QTest::qWaitForWindowActive(&window), "the calculator did not become active again"))
            return 1;
    }

    // Not timed: the keys do what the measurement assumes.
    // A pair first each time: the repaints of the activation are not the key's.
    typePairs(&window, edit3, 1, nullptr);
    bool ok = expect(QApplication::activeWindow() == &window && edit3->hasFocus(), "Edit3 has no focus");
    const int runsBefore = form.calcolaRuns;
    const QStringList windowPaints = paintsOfOneKey(edit3, Qt::Key_0);
    const int runsPerDigit = form.calcolaRuns - runsBefore;
    ok = expect(form.Edit3->text() == kCholesterolTyped && edit3->text() == QLatin1String(kCholesterolTyped),
        "\"0\" not typed");
    ok = expect(!memo->text().isEmpty(), "no report for cholesterol 220") && ok;
    if (withGoals) {
        const auto& view = window.goalsForm().view();
        ok = expect(
                 goals->isVisible() && view.complete && !view.rows.empty(), "the goals window shows no rows")
            && ok;
        ok = expect(windowPaints.join(QChar(' ')).contains(QLatin1String("GoalsRows")),
                 "the goals window did not follow the key")
            && ok;
    }
    keystroke(edit3, Qt::Key_Backspace);
    ok = expect(form.Edit3->text() == kCholesterol && edit3->text() == QLatin1String(kCholesterol),
             "Backspace not typed")
        && ok;
    typePairs(&host, bare, 1, nullptr);
    ok = expect(QApplication::activeWindow() == &host && bare->hasFocus(), "the bare field has no focus")
        && ok;
    const QStringList barePaints = paintsOfOneKey(bare, Qt::Key_0);
    ok = expect(bare->text() == QLatin1String(kCholesterolTyped), "\"0\" not typed in the bare field") && ok;
    keystroke(bare, Qt::Key_Backspace);
    if (!ok)
        return 1;

    std::printf("keystroke_bench: platform %s, Qt %s, %d rounds x %d pairs (\"0\" + Backspace) per side%s\n",
        qPrintable(QGuiApplication::platformName()), qVersion(), rounds, pairs, mode);
    std::printf("one \"0\" in Edit3 runs calcola %d time(s) and paints: %s\n", runsPerDigit,
        qPrintable(windowPaints.join(QStringLiteral(", "))));
    std::printf(
        "one \"0\" in the bare field paints: %s\n", qPrintable(barePaints.join(QStringLiteral(", "))));

    // Warm-up: caches, glyphs, first layouts.
    typePairs(&window, edit3, 50, nullptr);
    typePairs(&host, bare, 50, nullptr);

    Samples cascade;
    Samples plain;
    for (int r = 0; r < rounds; ++r) {
        for (int side = 0; side < 2; ++side) {
            if ((side + r) % 2 == 0 && typeWindow)
                typePairs(&window, edit3, pairs, &cascade);
            else if ((side + r) % 2 != 0 && typeBare)
                typePairs(&host, bare, pairs, &plain);
        }
    }

    if (typeWindow && typeBare)
        dovrina::bench::printComparison(cascade, "bare QLineEdit", plain, "µs", "×", mode);
    else if (typeWindow)
        printSide("window Edit3 (cascade)", cascade, "µs");
    else if (typeBare)
        printSide("bare QLineEdit", plain, "µs");
    if (!withGoals)
        return 0;

    // Esc closes the goals window, F2 opens it again: what a user waits for after F2.
    std::vector<double> opens;
    for (int r = 0; r < rounds; ++r) {
        if (!expect(closeGoals(goals), "Esc did not close the goals window"))
            return 1;
        const double ms = f2ToFirstPaint(&window, edit3);
        if (!expect(ms >= 0, "the goals window did not paint within 5 s of F2"))
            return 1;
        opens.push_back(ms);
    }
    std::printf("F2 to the goals window's first paint: %.1f ms (median of %d), max %.1f ms\n", median(opens),
        rounds, percentile(opens, 1.0));
    std::printf("the first F2, which makes the window: %.1f ms\n", firstOpen);
    return 0;
}
