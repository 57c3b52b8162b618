// What one keystroke costs in the Windows window's cholesterol field (Edit3),
// where a digit runs the deepest cascade of handlers and rewrites the report,
// against the same keystroke in a bare EDIT. Both live in one process under
// Wine and are measured in interleaved rounds, so drift of the machine falls
// on both sides alike.
//
// A keystroke is a WM_KEYDOWN and WM_KEYUP posted to the focused field and
// taken through the program's own loop (the window's translate(), then
// TranslateMessage, which makes the WM_CHAR the field's handler sees) until
// the queue is empty, repaints included.
//
// With --goals the goals window (F2) is open while the keys are typed, so
// each "0" also brings its rows up to date; and F2's cost is measured: from
// the posted F2 to the goals window painted whole (itself and every part of
// it shown), after Esc has closed it.
//
// With --cuore F3's cost is measured the same way for the CUORE score's
// window, and the two sides are the calculator itself: its keystroke with
// both side windows open (goals and CUORE, each following every key) against
// the same keystroke with both closed, in interleaved rounds.
//
// Usage: keystroke_bench.exe [--rounds N] [--pairs N] [--goals | --cuore [--open goals|cuore]] [--opens N]
// (default: 10 rounds of 100 pairs "0" + Backspace on each side, about a minute under Wine;
// 20 F2 or F3 openings)
#include "Keystroke.h"
#include "Options.h"
#include "Stats.h"
#include "form/Unit1.h"
#include "win32/CuoreWindow.h"
#include "win32/Fonts.h"
#include "win32/GoalsRows.h"
#include "win32/GoalsWindow.h"
#include "win32/Regional.h"
#include "win32/Text.h"
#include "win32/Window.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

using dovrina::win32::narrow;
using dovrina::win32::windowText;

using dovrina::bench::count;
using dovrina::bench::has;
using dovrina::bench::kCholesterol;
using dovrina::bench::kCholesterolTyped;
using dovrina::bench::median;
using dovrina::bench::percentile;
using dovrina::bench::Samples;

double ticksPerMicrosecond()
{
    LARGE_INTEGER frequency {};
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1e6;
}

// One side: a top-level window with a field, and the loop that feeds it.
struct Side {
    HWND window;
    HWND field;
    dovrina::win32::Window* program; // the calculator's translate(), or none for the bare side
};

// Messages the loop has taken from the queue, for the untimed report of what one key brings.
int loopMessages = 0;

// The side window a key opens: the goals window (F2) or the CUORE score's (F3); null before it is made.
using SideWindow = HWND (*)(const dovrina::win32::Window&);

HWND goalsHwnd(const dovrina::win32::Window& window)
{
    return window.goalsWindow() ? window.goalsWindow()->hwnd() : nullptr;
}

HWND cuoreHwnd(const dovrina::win32::Window& window)
{
    return window.cuoreWindow() ? window.cuoreWindow()->hwnd() : nullptr;
}

// While F2 or F3 is timed: the side window watched, the paints of it the loop has run, and when
// the last one ended.
struct SidePaints {
    SideWindow watched = nullptr;
    int count = 0;
    LARGE_INTEGER lastEnd {};
} sidePaints;

// A paint of the watched side window or of a part of it; only looked at while F2 or F3 is timed.
bool isSidePaint(const Side& side, const MSG& msg)
{
    if (!sidePaints.watched || msg.message != WM_PAINT || !side.program)
        return false;
    const HWND window = sidePaints.watched(*side.program);
    return window && (msg.hwnd == window || IsChild(window, msg.hwnd));
}

// Runs every message waiting, paints included, as the program's loop would.
void drain(const Side& side)
{
    MSG msg {};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ++loopMessages;
        // Asked first: the side window's own loop work (IsDialogMessage) runs its paints.
        const bool sidePaint = isSidePaint(side, msg);
        if (!side.program || !side.program->translate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (sidePaint) {
            ++sidePaints.count;
            QueryPerformanceCounter(&sidePaints.lastEnd);
        }
    }
}

// The lParam of a key message: one repeat, the key's scan code, up or down.
LPARAM keyBits(WORD virtualKey, bool up)
{
    const auto scan = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    return 1 | (scan << 16) | (up ? (LPARAM { 3 } << 30) : 0);
}

// A key pressed and released in `target`, left in the queue.
void postKey(HWND target, WORD virtualKey)
{
    PostMessageW(target, WM_KEYDOWN, virtualKey, keyBits(virtualKey, false));
    PostMessageW(target, WM_KEYUP, virtualKey, keyBits(virtualKey, true));
}

// One keystroke, in microseconds, with whatever it caused handled.
double keystroke(const Side& side, WORD virtualKey, double perMicrosecond)
{
    LARGE_INTEGER start {};
    LARGE_INTEGER end {};
    QueryPerformanceCounter(&start);
    postKey(side.field, virtualKey);
    drain(side);
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) / perMicrosecond;
}

// The keys go to the foreground window's focused field, caret at the end, as a user's would.
void focus(const Side& side)
{
    SetForegroundWindow(side.window);
    SetFocus(side.field);
    SendMessageW(side.field, EM_SETSEL, 0x7fff, 0x7fff);
    drain(side);
}

void typePairs(const Side& side, int pairs, double perMicrosecond, Samples* into)
{
    focus(side);
    for (int i = 0; i < pairs; ++i) {
        const double digit = keystroke(side, '0', perMicrosecond);
        const double back = keystroke(side, VK_BACK, perMicrosecond);
        if (into) {
            into->digit.push_back(digit);
            into->backspace.push_back(back);
        }
    }
}

// True when `window` is shown and neither it nor a part of it shown waits for a paint.
bool paintedWhole(HWND window)
{
    if (!IsWindowVisible(window) || GetUpdateRect(window, nullptr, FALSE))
        return false;
    bool waiting = false;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM into) -> BOOL {
            if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
                *reinterpret_cast<bool*>(into) = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&waiting));
    return !waiting;
}

// `key` (F2 or F3) in the focused field, in milliseconds to the end of the last paint that left
// the side window `which` painted whole; -1 when it was not within 10 s. The checks of what is
// left to paint run between the loop's turns, untimed.
double openSide(const Side& side, WORD key, SideWindow which, double perMicrosecond)
{
    sidePaints = { which, 0, {} };
    LARGE_INTEGER start {};
    QueryPerformanceCounter(&start);
    postKey(side.field, key);
    const ULONGLONG deadline = GetTickCount64() + 10000;
    LARGE_INTEGER drained {};
    for (;;) {
        drain(side);
        QueryPerformanceCounter(&drained);
        const HWND window = which(*side.program);
        if (window && paintedWhole(window)) {
            // A window shown for the first time may be painted at once, inside the key's own
            // handling (UpdateWindow), with no paint left for the loop.
            if (sidePaints.count == 0)
                sidePaints.lastEnd = drained;
            break;
        }
        if (GetTickCount64() > deadline) {
            sidePaints.watched = nullptr;
            return -1;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    sidePaints.watched = nullptr;
    return static_cast<double>(sidePaints.lastEnd.QuadPart - start.QuadPart) / perMicrosecond / 1000;
}

// Esc in the side window closes it; the calculator's field gets the keys again.
bool closeSide(const Side& side, SideWindow which)
{
    const HWND window = which(*side.program);
    postKey(window, VK_ESCAPE);
    drain(side);
    focus(side);
    return !IsWindowVisible(window);
}

bool expect(bool ok, const char* what)
{
    if (!ok)
        std::fprintf(stderr, "keystroke_bench: %s\n", what);
    return ok;
}

// F2's or F3's figures: the first opening, which makes the window, then the openings after Esc.
struct Openings {
    double first = 0;
    std::vector<double> again;
};

// Opens the side window `which` with `key` `opens` + 1 times, closing it with Esc in between, and
// leaves it open with the keys going to the calculator's field.
bool measureOpenings(
    const Side& program, WORD key, SideWindow which, int opens, double perMicrosecond, Openings* into)
{
    focus(program);
    into->first = openSide(program, key, which, perMicrosecond);
    if (!expect(into->first >= 0, "the side window was not painted within 10 s of its key"))
        return false;
    for (int i = 0; i < opens; ++i) {
        if (!expect(closeSide(program, which), "Esc did not close the side window"))
            return false;
        const double ms = openSide(program, key, which, perMicrosecond);
        if (!expect(ms >= 0, "the side window was not painted again within 10 s of its key"))
            return false;
        into->again.push_back(ms);
    }
    focus(program);
    return expect(IsWindowVisible(which(*program.program)) && GetFocus() == program.field,
        "the side window is not open beside a focused Edit3");
}

void printOpenings(const char* key, const char* window, const Openings& openings)
{
    std::printf("first %s, which makes the %s, to its first paint: %.1f ms\n", key, window, openings.first);
    std::printf("%s to the %s's first paint: %.1f ms (median of %zu), max %.1f ms\n", key, window,
        median(openings.again), openings.again.size(), percentile(openings.again, 1.0));
    std::printf("goal %s <= 50 ms: %s\n", key, median(openings.again) <= 50.0 ? "met" : "NOT met");
}

// Both side windows opened with their keys, as a user would, or closed with Esc; the keys then go
// to the calculator's field again.
// With --cuore: which side windows the "open" side has, "both" unless --open goals|cuore says
// one of them, to see what each costs.
bool openGoalsSide = true;
bool openCuoreSide = true;

bool openBoth(const Side& program, double perMicrosecond)
{
    focus(program);
    const bool goals = !openGoalsSide || openSide(program, VK_F2, goalsHwnd, perMicrosecond) >= 0;
    focus(program);
    const bool cuore = !openCuoreSide || openSide(program, VK_F3, cuoreHwnd, perMicrosecond) >= 0;
    focus(program);
    return expect(goals && cuore, "F2 and F3 did not open both side windows");
}

bool closeBoth(const Side& program)
{
    return expect(
        closeSide(program, goalsHwnd) && closeSide(program, cuoreHwnd), "Esc did not close a side window");
}

// The calculator's keystroke with both side windows closed against both open, in interleaved
// rounds (each opening and closing untimed), and the ratio of the medians against its goal.
bool compareSides(const Side& program, int rounds, int pairs, double perMicrosecond)
{
    // Warm-up: caches, glyphs, first layouts, in both states.
    typePairs(program, 50, perMicrosecond, nullptr);
    if (!closeBoth(program))
        return false;
    typePairs(program, 50, perMicrosecond, nullptr);
    Samples closed;
    Samples opened;
    bool isOpen = false;
    for (int r = 0; r < rounds; ++r) {
        for (int side = 0; side < 2; ++side) {
            const bool wantOpen = (side + r) % 2 == 0;
            if (wantOpen != isOpen && !(wantOpen ? openBoth(program, perMicrosecond) : closeBoth(program)))
                return false;
            isOpen = wantOpen;
            typePairs(program, pairs, perMicrosecond, wantOpen ? &opened : &closed);
        }
    }
    dovrina::bench::printSide("side windows closed", closed, "us");
    dovrina::bench::printSide("side windows open", opened, "us");
    const double ratio = median(opened.all()) / median(closed.all());
    std::printf("keystroke with the side windows open: %.0f us, closed: %.0f us, ratio open/closed %.2fx\n",
        median(opened.all()), median(closed.all()), ratio);
    std::printf("goal ratio open/closed <= 1.3x: %s\n", ratio <= 1.3 ? "met" : "NOT met");
    std::fflush(stdout);
    return true;
}

LRESULT CALLBACK hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The bare field's window: a plain top-level window beside the calculator.
HWND makeHost(const RECT& beside)
{
    WNDCLASSEXW wc {};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.lpfnWndProc = hostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"BareHost";
    RegisterClassExW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"Bare", WS_OVERLAPPEDWINDOW, beside.left + 40,
        beside.top + 40, beside.right - beside.left, beside.bottom - beside.top, nullptr, nullptr,
        wc.hInstance, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = count(argc, argv, "--rounds", 10);
    const int pairs = count(argc, argv, "--pairs", 100);
    const bool withGoals = has(argc, argv, "--goals");
    const bool withCuore = has(argc, argv, "--cuore");
    if (const char* only = dovrina::bench::option(argc, argv, "--open")) {
        openGoalsSide = std::strcmp(only, "cuore") != 0;
        openCuoreSide = std::strcmp(only, "goals") != 0;
    }
    const int opens = count(argc, argv, "--opens", 20);
    const double perMicrosecond = ticksPerMicrosecond();

    // As the program starts.
    dovrina::win32::refreshDecimalSymbol();
    dovrina::win32::Window window(false);
    window.show(SW_SHOWNORMAL);

    TForm1& form = window.form();
    dovrina::bench::enterPatient(form);
    const Side program { window.hwnd(), window.control("Edit3"), &window };
    const HWND memo = window.control("Memo1");
    if (!expect(program.field && memo, "Edit3 or Memo1 not found"))
        return 1;

    // The same field alone: same class, styles, font and size, nothing behind it.
    RECT outer {};
    GetWindowRect(window.hwnd(), &outer);
    const HWND host = makeHost(outer);
    RECT fieldRect {};
    GetWindowRect(program.field, &fieldRect);
    MapWindowPoints(nullptr, window.hwnd(), reinterpret_cast<POINT*>(&fieldRect), 2);
    const HWND bareField = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT",
        dovrina::win32::widen(kCholesterol).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
        fieldRect.left, fieldRect.top, fieldRect.right - fieldRect.left, fieldRect.bottom - fieldRect.top,
        host, nullptr, GetModuleHandleW(nullptr), nullptr);
    dovrina::win32::Fonts fonts;
    fonts.create(window.dpi());
    SendMessageW(
        bareField, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.get(dovrina::form::layout::Font::Field)), TRUE);
    ShowWindow(host, SW_SHOWNORMAL);
    UpdateWindow(host);
    const Side bare { host, bareField, nullptr };

    Openings openings;
    if (withGoals && !measureOpenings(program, VK_F2, goalsHwnd, opens, perMicrosecond, &openings))
        return 1;
    if (withCuore
        && !(measureOpenings(program, VK_F3, cuoreHwnd, opens, perMicrosecond, &openings)
            && openBoth(program, perMicrosecond)))
        return 1;

    // Not timed: the keys do what the measurement assumes.
    // A pair first each time: the repaints of the activation are not the key's.
    typePairs(program, 1, perMicrosecond, nullptr);
    bool ok = expect(GetFocus() == program.field, "Edit3 has no focus");
    const int runsBefore = form.calcolaRuns;
    loopMessages = 0;
    keystroke(program, '0', perMicrosecond);
    const int runsPerDigit = form.calcolaRuns - runsBefore;
    const int windowMessages = loopMessages;
    ok = expect(form.Edit3->text() == kCholesterolTyped
                 && narrow(windowText(program.field)) == kCholesterolTyped,
             "\"0\" not typed")
        && ok;
    ok = expect(!windowText(memo).empty(), "no report for cholesterol 220") && ok;
    const std::string goalsAfterDigit = window.goalsForm().copyText();
    const dovrina::form::CuoreView cuoreAfterDigit = window.cuoreForm().view();
    keystroke(program, VK_BACK, perMicrosecond);
    ok = expect(form.Edit3->text() == kCholesterol && narrow(windowText(program.field)) == kCholesterol,
             "Backspace not typed")
        && ok;
    if (withGoals || (withCuore && openGoalsSide))
        ok = expect(
                 window.goalsForm().copyText() != goalsAfterDigit, "the goals window did not follow the keys")
            && ok;
    if (withCuore && openCuoreSide)
        ok = expect(window.cuoreForm().view() != cuoreAfterDigit, "the CUORE window did not follow the keys")
            && ok;
    typePairs(bare, 1, perMicrosecond, nullptr);
    ok = expect(GetFocus() == bareField, "the bare field has no focus") && ok;
    loopMessages = 0;
    keystroke(bare, '0', perMicrosecond);
    const int bareMessages = loopMessages;
    ok = expect(narrow(windowText(bareField)) == kCholesterolTyped, "\"0\" not typed in the bare field")
        && ok;
    keystroke(bare, VK_BACK, perMicrosecond);
    ok = expect(narrow(windowText(bareField)) == kCholesterol, "Backspace not typed in the bare field") && ok;
    if (!ok)
        return 1;

    const char* const open = withCuore ? " (side windows open against closed)"
        : withGoals                    ? " (goals window open)"
                                       : "";
    std::printf("keystroke_bench.exe: %d rounds x %d pairs (\"0\" + Backspace) per side, dpi %u%s\n", rounds,
        pairs, window.dpi(), open);
    std::printf("one \"0\" in Edit3 runs calcola %d time(s); the loop takes %d messages for it (the bare "
                "field: %d)\n",
        runsPerDigit, windowMessages, bareMessages);
    if (withGoals)
        printOpenings("F2", "goals window", openings);
    if (withCuore) {
        printOpenings("F3", "CUORE window", openings);
        return compareSides(program, rounds, pairs, perMicrosecond) ? 0 : 1;
    }

    // Warm-up: caches, glyphs, first layouts.
    typePairs(program, 50, perMicrosecond, nullptr);
    typePairs(bare, 50, perMicrosecond, nullptr);

    Samples cascade;
    Samples plain;
    for (int r = 0; r < rounds; ++r) {
        for (int side = 0; side < 2; ++side) {
            if ((side + r) % 2 == 0)
                typePairs(program, pairs, perMicrosecond, &cascade);
            else
                typePairs(bare, pairs, perMicrosecond, &plain);
        }
    }

    dovrina::bench::printComparison(cascade, "bare EDIT", plain, "us", "x", open);
    std::fflush(stdout);
    return 0;
}
