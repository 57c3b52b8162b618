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
// and F2 to the goals window's first paint is timed too; with --cuore the CUORE
// window (F3) likewise; with both, both side windows are open.
//
// Usage: keystroke_bench [--rounds N] [--pairs N] [--only window|bare] [--goals] [--cuore]
// (default: 30 rounds of 200 pairs "0" + Backspace on each side)
#include "Keystroke.h"
#include "Options.h"
#include "Stats.h"
#include "qt/Application.h"
#include "qt/CuoreWindow.h"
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
#include <functional>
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

// Tells when a side window, or a part of it, paints; on the application, so it
// sees the first paint of a window made by the key too.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(std::function<bool(QObject*)> ofTheWindow)
        : m_ofTheWindow(std::move(ofTheWindow))
    { }
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && m_ofTheWindow(watched))
            seen = true;
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<bool(QObject*)> m_ofTheWindow;
};

bool isGoals(QObject* o)
{
    return qobject_cast<dovrina::qt::GoalsWindow*>(o) || qobject_cast<dovrina::qt::GoalsRows*>(o);
}

bool isCuore(QObject* o)
{
    for (; o; o = o->parent())
        if (qobject_cast<dovrina::qt::CuoreWindow*>(o))
            return true;
    return false;
}

// Waits (bounded) until `window` is active both for Qt's widgets and for its
// shortcuts, which follow the focused QWindow: the two can arrive apart.
bool activeForShortcuts(QWidget* window)
{
    return QTest::qWaitFor([window] {
        return window->isActiveWindow() && QGuiApplication::focusWindow() == window->windowHandle();
    });
}

// `key` (F2 or F3) in Edit3 to the first paint of the side window it opens
// (`ofTheWindow` tells its parts), in milliseconds; a negative value when it
// never painted.
double keyToFirstPaint(QWidget* window, QLineEdit* edit3, Qt::Key key, bool (*ofTheWindow)(QObject*))
{
    // F2 and F3 are shortcuts of the active window; on X the activation comes back later.
    focus(window, edit3);
    if (!activeForShortcuts(window))
        return -1;
    FirstPaint paint(ofTheWindow);
    qApp->installEventFilter(&paint);
    const Clock::time_point start = Clock::now();
    QTest::keyClick(edit3, key);
    // Bounded: a window that never paints ends the wait, not the bench.
    const Clock::time_point giveUp = start + std::chrono::seconds(5);
    while (!paint.seen && Clock::now() < giveUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    qApp->removeEventFilter(&paint);
    return paint.seen ? ms : -1;
}

// Esc in a side window closes it; the window that takes its place is the platform's choice.
bool closeSide(QWidget* side)
{
    side->activateWindow();
    if (!activeForShortcuts(side))
        return false;
    // To the focused control, where a user's key goes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    return !side->isVisible();
}

// Esc closes the side window, the key opens it again, `rounds` times: what a user waits for
// after F2 or F3. Prints the medians; false when a key did not do its work.
bool timeOpens(QWidget* window, QLineEdit* edit3, QWidget* side, Qt::Key key, bool (*ofTheWindow)(QObject*),
    int rounds, const char* name, double firstOpen)
{
    std::vector<double> opens;
    for (int r = 0; r < rounds; ++r) {
        if (!closeSide(side)) {
            std::fprintf(stderr, "keystroke_bench: Esc did not close the %s window\n", name);
            return false;
        }
        const double ms = keyToFirstPaint(window, edit3, key, ofTheWindow);
        if (ms < 0) {
            std::fprintf(stderr, "keystroke_bench: the %s window did not paint within 5 s\n", name);
            return false;
        }
        opens.push_back(ms);
    }
    const char* keyName = key == Qt::Key_F2 ? "F2" : "F3";
    std::printf("%s to the %s window's first paint: %.1f ms (median of %d), max %.1f ms\n", keyName, name,
        median(opens), rounds, percentile(opens, 1.0));
    std::printf("the first %s, which makes the window: %.1f ms\n", keyName, firstOpen);
    return true;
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
    const bool withCuore = has(argc, argv, "--cuore");
    const char* const mode = withGoals && withCuore ? " (both side windows open)"
        : withGoals                                 ? " (goals window open)"
        : withCuore                                 ? " (CUORE window open)"
                                                    : "";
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

    // F2 and F3 as a user presses them, in the focused field: they go through the window's shortcuts.
    dovrina::qt::GoalsWindow* goals = nullptr;
    double firstGoals = -1; // the first F2 makes the window as well
    if (withGoals) {
        firstGoals = keyToFirstPaint(&window, edit3, Qt::Key_F2, isGoals);
        goals = window.goalsWindow();
        if (!expect(firstGoals >= 0 && goals && goals->isVisible() && window.goalsForm().isOpen(),
                "F2 did not open and paint the goals window"))
            return 1;
        if (!expect(QTest::qWaitForWindowExposed(goals), "the goals window was never exposed"))
            return 1;
    }
    dovrina::qt::CuoreWindow* cuore = nullptr;
    double firstCuore = -1;
    if (withCuore) {
        firstCuore = keyToFirstPaint(&window, edit3, Qt::Key_F3, isCuore);
        cuore = window.cuoreWindow();
        if (!expect(firstCuore >= 0 && cuore && cuore->isVisible() && window.cuoreForm().isOpen(),
                "F3 did not open and paint the CUORE window"))
            return 1;
        if (!expect(QTest::qWaitForWindowExposed(cuore), "the CUORE window was never exposed"))
            return 1;
    }
    if (withGoals || withCuore) {
        // Back to the calculator, the side windows open beside it, as a user types.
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
    if (withCuore) {
        // Cholesterol 22 is outside the score's range, 220 inside: the "0" brings the score.
        ok = expect(cuore->isVisible() && window.cuoreForm().view().scored, "the CUORE window shows no score")
            && ok;
        ok = expect(windowPaints.join(QChar(' ')).contains(QLatin1String("CuoreScale")),
                 "the CUORE window did not follow the key")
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
    if (withGoals && !timeOpens(&window, edit3, goals, Qt::Key_F2, isGoals, rounds, "goals", firstGoals))
        return 1;
    if (withCuore && !timeOpens(&window, edit3, cuore, Qt::Key_F3, isCuore, rounds, "CUORE", firstCuore))
        return 1;
    return 0;
}
