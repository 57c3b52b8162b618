// The goals window (F2) driven by real keys: opened and raised without the
// calculator losing its place, kept up to date as the calculator is typed in,
// copied, heard by a screen reader, its mini scales painted, and closed.
#include "GoalsFixture.h"
#include "Pixels.h"
#include "ScreenReader.h"

#include "common/GoalsTexts.h"

#include "form/GoalsLayout.h"
#include "win32/Clipboard.h"
#include "win32/GoalsRows.h"
#include "win32/GoalsWindow.h"
#include "win32/Menu.h"
#include "win32/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace goals = dovrina::form::goals;
using dovrina::win32::GoalsWindow;

namespace {

// The calculator's C locale writes a point; the comma is checked by the form's tests and end to end.
const std::wstring kFirstPatientCopy = dovrina::win32::widen(withDecimalPoint(kFirstPatientGoals));

class Goals : public GoalsFixture
{
};

} // namespace

TEST_F(Goals, F2OpensAndRaisesItAndTheCalculatorKeepsItsPlace)
{
    SetFocus(f.control("Memo1")); // the report too
    openGoals();
    const HWND goalsHwnd = goalsWindow().hwnd();
    EXPECT_TRUE(IsWindowVisible(goalsHwnd));
    EXPECT_EQ(GetForegroundWindow(), goalsHwnd);
    EXPECT_EQ(dovrina::win32::narrow(dovrina::win32::windowText(goalsHwnd)), "Obiettivi - Dovrina 1.1");
    EXPECT_EQ(GetWindow(goalsHwnd, GW_OWNER), f.window().hwnd());
    RECT client {};
    GetClientRect(goalsHwnd, &client);
    EXPECT_GE(client.right, goals::window().clientWidth);
    EXPECT_GE(client.bottom, goals::window().clientHeight);

    backToCalculator();
    EXPECT_EQ(GetFocus(), f.control("Memo1"));
    openGoals();
    EXPECT_EQ(f.window().goalsWindow()->hwnd(), goalsHwnd) << "one goals window, brought back";

    // Esc in it closes it; the calculator's focus is where it was.
    f.press({ VK_ESCAPE });
    EXPECT_TRUE(pumpUntil([goalsHwnd] { return !IsWindowVisible(goalsHwnd); }));
    EXPECT_FALSE(f.window().goalsForm().isOpen());
    EXPECT_EQ(GetForegroundWindow(), f.window().hwnd());
    EXPECT_EQ(GetFocus(), f.control("Memo1"));

    // Its close box too, and F2 brings it back.
    openGoals();
    EXPECT_TRUE(IsWindowVisible(goalsHwnd));
    SendMessageW(goalsHwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    f.pump();
    EXPECT_FALSE(IsWindowVisible(goalsHwnd));
    EXPECT_FALSE(f.window().goalsForm().isOpen());
}

TEST_F(Goals, OpensBesideTheCalculatorThenWhereTheUserLeftIt)
{
    SetWindowPos(f.window().hwnd(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    f.pump();
    openGoals();
    RECT calculator {}, goalsRect {};
    GetWindowRect(f.window().hwnd(), &calculator);
    GetWindowRect(goalsWindow().hwnd(), &goalsRect);
    EXPECT_EQ(goalsRect.left, calculator.right + 8);
    EXPECT_EQ(goalsRect.top, calculator.top);

    f.press({ VK_ESCAPE });
    ASSERT_TRUE(pumpUntil([this] { return !IsWindowVisible(goalsWindow().hwnd()); }));
    SetWindowPos(goalsWindow().hwnd(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    backToCalculator();
    openGoals();
    GetWindowRect(goalsWindow().hwnd(), &goalsRect);
    EXPECT_EQ(goalsRect.left, 300);
    EXPECT_EQ(goalsRect.top, 200);
}

TEST_F(Goals, RowsFollowTheCalculatorWithoutTakingTheFocus)
{
    openGoals();
    EXPECT_TRUE(IsWindowVisible(goalsWindow().part("GoalsIncomplete")));
    EXPECT_EQ(goalsWindow().rows().rowCount(), 0);
    backToCalculator();
    ASSERT_EQ(GetFocus(), f.control("Edit1"));

    typePatient(kFirstPatient);
    EXPECT_EQ(GetForegroundWindow(), f.window().hwnd()) << "updates never raise it";
    EXPECT_FALSE(IsWindowVisible(goalsWindow().part("GoalsIncomplete")));
    EXPECT_EQ(rowNames(),
        (std::vector<std::string> {
            "Rischio attuale: 5 anni 11.08, 10 anni 23.41",
            "Senza fumo: 5 anni 5.57, 10 anni 13.16",
            "Pressione sistolica 120 mmHg: 5 anni 7.69, 10 anni 17.29",
            "Colesterolo totale fino a 160, HDL almeno 45 mg/dl: 5 anni 8.32, 10 anni 18.46",
            "Tutti gli obiettivi insieme: 5 anni 2.46, 10 anni 6.48",
            "Persona di riferimento: 5 anni 2.46, 10 anni 6.48",
        }));
    EXPECT_EQ(shown(goalsWindow().part("GoalsAge")), "oltre 74 anni");

    // F8 empties it at once; the second patient fills it again.
    f.press({ VK_F8 });
    EXPECT_TRUE(pumpUntil([this] { return goalsWindow().rows().rowCount() == 0; }));
    EXPECT_TRUE(IsWindowVisible(goalsWindow().part("GoalsIncomplete")));
    EXPECT_FALSE(IsWindowVisible(goalsWindow().part("GoalsAge")));
    EXPECT_FALSE(IsWindowVisible(goalsWindow().part("GoalsCaveat")));
    ASSERT_EQ(GetFocus(), f.control("Edit1"));
    typePatient(kSecondPatient);
    EXPECT_EQ(rowNames(),
        (std::vector<std::string> {
            "Rischio attuale: 5 anni 5.40, 10 anni 12.81",
            "Senza fumo: 5 anni 2.36, 10 anni 6.25",
            "Pressione sistolica 120 mmHg: 5 anni 4.32, 10 anni 10.57",
            "Colesterolo totale fino a 160, HDL almeno 45 mg/dl: 5 anni 4.25, 10 anni 10.42",
            "Tutti gli obiettivi insieme: 5 anni 1.35, 10 anni 3.80",
            "Persona di riferimento: 5 anni 1.55, 10 anni 4.31",
        }));
    EXPECT_EQ(shown(goalsWindow().part("GoalsAge")), "61 anni");

    // An age out of range empties it, even where the report keeps its lines.
    SetFocus(f.control("Edit1"));
    f.typeKeys("9");
    EXPECT_TRUE(pumpUntil([this] { return goalsWindow().rows().rowCount() == 0; }));
    EXPECT_TRUE(IsWindowVisible(goalsWindow().part("GoalsIncomplete")));
}

TEST_F(Goals, CtrlCAndTheCopyButtonPutItsTextOnTheClipboard)
{
    typePatient(kFirstPatient);
    openGoals();
    const HWND owner = f.window().hwnd();
    dovrina::win32::copyText(owner, "prima");
    f.pressWithCtrl('C');
    EXPECT_TRUE(pumpUntil([owner] { return dovrina::win32::clipboardText(owner) == kFirstPatientCopy; }));

    // Tab goes from "copia" to "stampa" and back; Space presses it, and so does Enter, as in the
    // calculator.
    for (const WORD key : { VK_SPACE, VK_RETURN }) {
        SCOPED_TRACE(key == VK_SPACE ? "Space" : "Enter");
        dovrina::win32::copyText(owner, "prima");
        f.press({ VK_TAB });
        ASSERT_TRUE(pumpUntil([this] { return GetFocus() == goalsWindow().part(goals::kPrintName); }));
        f.press({ VK_TAB });
        ASSERT_TRUE(pumpUntil([this] { return GetFocus() == goalsWindow().part(goals::kCopyName); }));
        f.press({ key });
        EXPECT_TRUE(pumpUntil([owner] { return dovrina::win32::clipboardText(owner) == kFirstPatientCopy; }));
    }
    // Ctrl+Enter is no Enter: the button stays unpressed.
    dovrina::win32::copyText(owner, "prima");
    f.pressWithCtrl(VK_RETURN);
    EXPECT_EQ(GetFocus(), goalsWindow().part(goals::kCopyName));
    EXPECT_EQ(dovrina::win32::clipboardText(owner), L"prima");

    // With incomplete data: the heading and the line that says so.
    backToCalculator();
    f.press({ VK_F8 });
    ASSERT_TRUE(pumpUntil([this] { return goalsWindow().rows().rowCount() == 0; }));
    openGoals();
    f.pressWithCtrl('C');
    const std::wstring incomplete = dovrina::win32::widen(kIncompleteGoals);
    EXPECT_TRUE(pumpUntil([owner, &incomplete] {
        return dovrina::win32::clipboardText(owner) == incomplete;
    })) << dovrina::win32::narrow(dovrina::win32::clipboardText(owner));
}

// Opened, "copia" has the focus and shows it: its dotted rectangle drawn, as after a key, where
// Windows would hide it until a key is used. Raised again, the focus is where the user left it,
// across a visit to the calculator; closed and opened again, it is on "copia" again.
TEST_F(Goals, OpensWithTheFocusShownOnCopiaAndKeepsItWhereTheUserLeftIt)
{
    FocusCueRequests cues;
    ASSERT_TRUE(cues.hooked());
    typePatient(kFirstPatient);
    openGoals();
    const HWND copy = goalsWindow().part(goals::kCopyName);
    const HWND print = goalsWindow().part(goals::kPrintName);
    ASSERT_TRUE(IsWindowEnabled(print));
    EXPECT_EQ(GetFocus(), copy);
    EXPECT_TRUE(cues.takeFor(goalsWindow().hwnd())) << "the focus rectangles asked for";
    EXPECT_FALSE(SendMessageW(copy, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
    EXPECT_GT(focusDots(copy), 20) << "its focus rectangle";
    EXPECT_EQ(focusDots(print), 0);

    f.press({ VK_TAB });
    ASSERT_TRUE(pumpUntil([print] { return GetFocus() == print; }));
    EXPECT_GT(focusDots(print), 20);
    EXPECT_EQ(focusDots(copy), 0);
    backToCalculator();
    EXPECT_TRUE(IsChild(f.window().hwnd(), GetFocus()));
    openGoals();
    EXPECT_EQ(GetFocus(), print) << "raised again, where the user left it";

    f.press({ VK_ESCAPE });
    ASSERT_TRUE(pumpUntil([this] { return !IsWindowVisible(goalsWindow().hwnd()); }));
    cues.takeFor(nullptr);
    openGoals();
    EXPECT_EQ(GetFocus(), copy) << "opened again";
    EXPECT_TRUE(cues.takeFor(goalsWindow().hwnd()));
    EXPECT_GT(focusDots(copy), 20);
}

TEST_F(Goals, ScreenReadersHearTheAgeTheButtonAndEachRow)
{
    const ScreenReader reader;
    ASSERT_TRUE(reader.ready());
    typePatient(kSecondPatient);
    openGoals();
    const ScreenReader::Heard row = reader.hear(goalsWindow().rows().row(1));
    EXPECT_EQ(row.name, "Senza fumo: 5 anni 2.36, 10 anni 6.25");
    EXPECT_EQ(row.description, "rischio a 10 anni: 6.25 %");
    EXPECT_EQ(row.role, ROLE_SYSTEM_LISTITEM);
    // The age once, with its title; the value by itself is only what it shows.
    EXPECT_EQ(reader.hear(goalsWindow().part("GoalsAgeLabel")).name, "Et\u00e0 cardiovascolare: 61 anni");
    EXPECT_EQ(reader.hear(goalsWindow().part("GoalsAge")).name, "61 anni");
    EXPECT_EQ(reader.hear(goalsWindow().part("GoalsCaveat")).name, std::string(goals::kCaveat));
    EXPECT_EQ(reader.hear(goalsWindow().part("GoalsCaveat")).role, ROLE_SYSTEM_STATICTEXT);
    const ScreenReader::Heard copy = reader.hear(goalsWindow().part("GoalsCopy"));
    EXPECT_EQ(copy.name, "copia");
    EXPECT_EQ(copy.description, "copia gli obiettivi negli appunti");
    // Windows' own role: Wine's standard object calls a button a client area.
    EXPECT_EQ(copy.role, reader.standard(goalsWindow().part("GoalsCopy")).role);
}

// The marker of the first row (23.41 % at 10 years) over a white page: its
// navy outline above the bands, black where ANDed over them, the band through
// its white inside, the band beside it untouched.
TEST_F(Goals, MiniScaleMarkerIsAndedOverTheBandsAtTheRowsRisk)
{
    ASSERT_EQ(f.window().dpi(), 96u) << "the pixel places below are 96-dpi ones";
    typePatient(kFirstPatient);
    openGoals();
    const HWND row = goalsWindow().rows().row(0);
    RECT client {};
    GetClientRect(row, &client);
    const std::vector<unsigned> pixels = paintedPixels(client.right, client.bottom,
        static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), [&](HDC dc) { goalsWindow().rows().paint(0, dc); });
    auto at = [&](int x, int y) { return pixels.at(static_cast<std::size_t>(y * client.right + x)); };

    const auto marker = goals::miniMarker(23.41);
    const int left = goals::rowColumns().scale.left + marker.left;
    const int middle = 8; // through the bands (4 to 12)
    unsigned band = 0;
    for (const goals::MiniBar& bar : goals::miniBars())
        if (marker.left + 3 >= bar.rect.left && marker.left + 3 < bar.rect.left + bar.rect.width)
            band = (bar.colour.rgb.red << 16) | (bar.colour.rgb.green << 8) | bar.colour.rgb.blue;
    ASSERT_NE(band, 0u);
    EXPECT_EQ(at(left + 3, 0), 0x000080u) << "the outline above the bands";
    EXPECT_EQ(at(left, middle), 0x000000u) << "the outline ANDed over a band";
    EXPECT_EQ(at(left + 3, middle), band) << "the inside leaves the band";
    EXPECT_EQ(at(left + 3, 2), 0xFFFFFFu) << "the inside above the bands";
    EXPECT_EQ(at(left - 1, middle), band) << "beside the marker";
}

// Each row's window over the form's band, and its marker at exactly the form's place for its
// risk, whole at either end of the scale: at 0 % and 100 % it stands half out of the bands.
// Through the middle of the bands its outline is black where ANDed over a band and navy beside
// them, its inside shows what lies under it; its top and bottom edges show, and nothing of it
// lies outside its place.
TEST_F(Goals, MiniScaleMarkersStandWholeAtTheFormsPlaceFromZeroToAHundredPercent)
{
    ASSERT_EQ(f.window().dpi(), 96u) << "the pixel places below are 96-dpi ones";
    typePatient(kFirstPatient);
    openGoals();
    const double risks[] = { 0, 23.41, 100 };
    std::vector<dovrina::form::GoalsRowView> rows;
    for (const double risk : risks) {
        dovrina::form::GoalsRowView row;
        row.label = std::to_string(risk);
        row.marker = goals::miniMarker(risk);
        rows.push_back(row);
    }
    goalsWindow().rows().display(rows);

    const goals::RowColumns& columns = goals::rowColumns();
    // What the bands show at (x, y) of the mini scale, white off them: the last one painted there.
    auto bandAt = [](int x, int y) {
        unsigned shown = 0xFFFFFFu;
        for (const goals::MiniBar& bar : goals::miniBars())
            if (x >= bar.rect.left && x < bar.rect.left + bar.rect.width && y >= bar.rect.top
                && y < bar.rect.top + bar.rect.height)
                shown = (bar.colour.rgb.red << 16) | (bar.colour.rgb.green << 8) | bar.colour.rgb.blue;
        return shown;
    };
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        SCOPED_TRACE(rows[slot].label);
        const dovrina::form::layout::Rect marker = rows[slot].marker;
        ASSERT_GE(marker.left, 0);
        ASSERT_LE(marker.left + marker.width, columns.scale.width);
        const dovrina::form::layout::Rect band = goals::rowBand(static_cast<int>(slot));
        // The row's window covers its band: the whole width, down to the next row.
        RECT placed {};
        GetWindowRect(goalsWindow().rows().row(static_cast<int>(slot)), &placed);
        MapWindowPoints(HWND_DESKTOP, goalsWindow().hwnd(), reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_EQ(placed.left, band.left);
        EXPECT_EQ(placed.top, band.top);
        EXPECT_EQ(placed.right, band.left + band.width);
        EXPECT_EQ(placed.bottom, band.top + band.height);
        const std::vector<unsigned> pixels
            = paintedPixels(band.width, band.height, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                [&](HDC dc) { goalsWindow().rows().paint(static_cast<int>(slot), dc); });
        // x and y on the mini scale.
        auto at = [&](int x, int y) {
            return pixels.at(
                static_cast<std::size_t>((columns.scale.top + y) * band.width + columns.scale.left + x));
        };
        const int right = marker.left + marker.width - 1;
        const int middle = 8; // through the bands (4 to 12)
        for (int x = marker.left - 1; x <= right + 1; ++x) {
            const unsigned under = bandAt(x, middle);
            const bool outline = x == marker.left || x == right;
            const bool outside = x < marker.left || x > right;
            const unsigned expected = outside || !outline ? under : under == 0xFFFFFFu ? 0x000080u : 0u;
            EXPECT_EQ(at(x, middle), expected) << "x " << x;
        }
        const int centre = marker.left + marker.width / 2;
        EXPECT_EQ(at(centre, marker.top), 0x000080u) << "its top edge";
        EXPECT_EQ(at(centre, marker.top + marker.height - 1), 0x000080u) << "its bottom edge";
        EXPECT_EQ(at(centre, marker.top + 1), 0xFFFFFFu) << "its inside above the bands";
        // Radius 2: the square's corner pixels are left as they were.
        for (const auto& [x, y] : { std::pair { marker.left, marker.top }, std::pair { right, marker.top },
                 std::pair { marker.left, marker.top + marker.height - 1 },
                 std::pair { right, marker.top + marker.height - 1 } })
            EXPECT_EQ(at(x, y), bandAt(x, y)) << "its corner at " << x << "," << y;
    }
}

// What the window shows, on the screen: the first F2 with complete data, then incomplete data
// (an age of 500) and complete again. Each time only the parts the form shows are visible, and
// row 0 on the screen is row 0 as it paints itself, with nothing of the incomplete line over it.
TEST_F(Goals, ShowsTheRowsOrTheIncompleteLineFromTheFirstF2On)
{
    typePatient(kFirstPatient);
    openGoals();
    auto expectShown = [this](bool complete, int rows) {
        const dovrina::form::GoalsView& view = f.window().goalsForm().view();
        ASSERT_EQ(view.complete, complete);
        for (const dovrina::form::layout::Control& c : goals::controls()) {
            SCOPED_TRACE(std::string(c.name));
            EXPECT_EQ(IsWindowVisible(goalsWindow().part(c.name)) != FALSE, view.shows(c));
        }
        for (int slot = 0; slot < goals::kRowSlots; ++slot)
            EXPECT_EQ(IsWindowVisible(goalsWindow().rows().row(slot)) != FALSE, slot < rows) << slot;
    };
    auto expectRowZeroOnScreen = [this] {
        UpdateWindow(goalsWindow().hwnd());
        RedrawWindow(goalsWindow().hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const HWND row = goalsWindow().rows().row(0);
        RECT band {};
        GetWindowRect(row, &band);
        MapWindowPoints(HWND_DESKTOP, goalsWindow().hwnd(), reinterpret_cast<POINT*>(&band), 2);
        const int width = band.right - band.left;
        const int height = band.bottom - band.top;
        const std::vector<unsigned> painted = paintedPixels(width, height, GetSysColorBrush(COLOR_BTNFACE),
            [&](HDC dc) { goalsWindow().rows().paint(0, dc); });
        RECT client {};
        GetClientRect(goalsWindow().hwnd(), &client);
        const std::vector<unsigned> shown = shownPixels(goalsWindow().hwnd());
        int differ = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                differ += shown.at(static_cast<std::size_t>((band.top + y) * client.right + band.left + x))
                    != painted.at(static_cast<std::size_t>(y * width + x));
        EXPECT_EQ(differ, 0) << "pixels of row 0 that differ from its own painting";
    };
    expectShown(true, 6);
    expectRowZeroOnScreen();

    backToCalculator();
    SetFocus(f.control("Edit1"));
    f.press({ VK_END });
    f.typeKeys("0");
    ASSERT_TRUE(pumpUntil([this] { return !f.window().goalsForm().view().complete; }));
    expectShown(false, 0);

    f.press({ VK_BACK });
    ASSERT_TRUE(pumpUntil([this] { return f.window().goalsForm().view().complete; }));
    expectShown(true, 6);
    expectRowZeroOnScreen();
}

// Keys typed in the calculator with the goals window open: once the program is idle (its queue
// empty, no paint forced here), every row and the age on the screen are what they paint of
// themselves for the current figures, pixel for pixel, after each key: their changes are painted
// by the goals window in one go, over their windows. Each key here changes the figures.
TEST_F(Goals, OnceIdleAfterEachKeyTheScreenShowsTheCurrentRows)
{
    typePatient(kFirstPatient);
    openGoals();
    backToCalculator();
    SetFocus(f.control("Edit3"));
    f.press({ VK_END });
    // The parts on the screen that differ from what each paints of itself, and by how many pixels.
    auto rowsOnScreenDiffer = [this] {
        RECT client {};
        GetClientRect(goalsWindow().hwnd(), &client);
        const std::vector<unsigned> shown = shownPixels(goalsWindow().hwnd());
        std::vector<std::pair<std::string, HWND>> parts { { "age", goalsWindow().part("GoalsAge") } };
        for (int slot = 0; slot < goalsWindow().rows().rowCount(); ++slot)
            parts.emplace_back("row " + std::to_string(slot), goalsWindow().rows().row(slot));
        std::string differ;
        for (const auto& [name, hwnd] : parts) {
            RECT at {};
            GetWindowRect(hwnd, &at);
            MapWindowPoints(HWND_DESKTOP, goalsWindow().hwnd(), reinterpret_cast<POINT*>(&at), 2);
            const int width = at.right - at.left;
            const int height = at.bottom - at.top;
            const std::vector<unsigned> painted = drawnPixels(width, height, [&](HDC dc) {
                SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
            });
            int count = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    count += shown.at(static_cast<std::size_t>((at.top + y) * client.right + at.left + x))
                        != painted.at(static_cast<std::size_t>(y * width + x));
            if (count)
                differ += " " + name + ": " + std::to_string(count) + " px";
        }
        return differ;
    };
    ASSERT_EQ(goalsWindow().rows().rowCount(), 6);
    EXPECT_EQ(rowsOnScreenDiffer(), "") << "after typing the patient";
    const struct {
        const char* name;
        WORD key;
    } keys[] = { { "Backspace: 22", VK_BACK }, { "0: 220", '0' }, { "Backspace: 22", VK_BACK },
        { "9: 229", '9' }, { "Backspace: 22", VK_BACK }, { "0: 220", '0' } };
    std::string before = f.window().goalsForm().copyText();
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        f.press({ k.key });
        // Keys sent through the system can come late; pumped until the queue is empty again.
        ASSERT_TRUE(pumpUntil([&] { return f.window().goalsForm().copyText() != before; }));
        before = f.window().goalsForm().copyText();
        ASSERT_EQ(GetFocus(), f.control("Edit3"));
        EXPECT_EQ(rowsOnScreenDiffer(), "");
    }
}

// The goals' keys are the form's portable texts, read as the Win32 menu reads its shortcuts:
// pressed as parsed, they open the window, copy it and close it.
TEST_F(Goals, ItsKeysAreTheFormsShortcuts)
{
    typePatient(kFirstPatient);
    pressShortcut(goals::kOpenShortcut);
    ASSERT_TRUE(pumpUntil([this] {
        return f.window().goalsWindow() && GetForegroundWindow() == f.window().goalsWindow()->hwnd();
    }));
    const HWND owner = f.window().hwnd();
    dovrina::win32::copyText(owner, "prima");
    pressShortcut(goals::kCopyShortcut);
    EXPECT_TRUE(pumpUntil([owner] { return dovrina::win32::clipboardText(owner) == kFirstPatientCopy; }));
    pressShortcut(goals::kCloseShortcut);
    EXPECT_TRUE(pumpUntil([this] { return !IsWindowVisible(goalsWindow().hwnd()); }));
    EXPECT_FALSE(f.window().goalsForm().isOpen());
}

TEST_F(Goals, ClosingTheCalculatorClosesIt)
{
    openGoals();
    const HWND goalsHwnd = goalsWindow().hwnd();
    SendMessageW(f.window().hwnd(), WM_CLOSE, 0, 0);
    f.pump();
    EXPECT_FALSE(IsWindow(goalsHwnd));
    EXPECT_FALSE(f.window().goalsForm().isOpen());
}
