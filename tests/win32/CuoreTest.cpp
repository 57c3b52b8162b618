// The CUORE score's window (F3) driven by real keys: opened from the calculator, the goals window
// and the menu, its inputs typed, kept up to date with the calculator, copied, heard by a screen
// reader, its marker painted in the band of the figure, and closed.
#include "GoalsFixture.h"
#include "Pixels.h"
#include "ScreenReader.h"

#include "form/CuoreLayout.h"
#include "win32/Clipboard.h"
#include "win32/CuoreWindow.h"
#include "win32/GoalsWindow.h"
#include "win32/Hints.h"
#include "win32/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace cuore = dovrina::form::cuore;
namespace layout = dovrina::form::layout;
using dovrina::win32::CuoreWindow;
using dovrina::win32::narrow;
using dovrina::win32::widen;

namespace {

unsigned rgbOf(const layout::Colour& colour)
{
    return (colour.rgb.red << 16) | (colour.rgb.green << 8) | colour.rgb.blue;
}

class Cuore : public GoalsFixture
{
protected:
    void openCuore()
    {
        f.press({ VK_F3 });
        ASSERT_TRUE(pumpUntil([this] {
            return f.window().cuoreWindow() && GetForegroundWindow() == f.window().cuoreWindow()->hwnd();
        }));
    }
    CuoreWindow& cuoreWindow() { return *f.window().cuoreWindow(); }
    HWND part(std::string_view name) { return cuoreWindow().part(name); }
    // Pumps until the window's view is scored or not, then paints what is due.
    void waitScored(bool scored)
    {
        ASSERT_TRUE(pumpUntil([&] { return f.window().cuoreForm().view().scored == scored; }));
        UpdateWindow(cuoreWindow().hwnd());
        RedrawWindow(cuoreWindow().hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    // Each control of the layout visible exactly when the view shows it.
    void expectShownAsTheViewSays()
    {
        const dovrina::form::CuoreView& view = f.window().cuoreForm().view();
        for (const layout::Control& c : cuore::controls()) {
            SCOPED_TRACE(std::string(c.name));
            EXPECT_EQ(IsWindowVisible(part(c.name)) != FALSE, view.shows(c));
        }
    }
    // The pixels of the scale's band on the screen that are one of the bands' colours.
    int bandPixelsShown()
    {
        const std::vector<unsigned> shown = shownPixels(cuoreWindow().hwnd());
        RECT client {};
        GetClientRect(cuoreWindow().hwnd(), &client);
        const layout::Rect area = cuore::scaleArea();
        int count = 0;
        for (int y = area.top; y < area.top + area.height; ++y)
            for (int x = area.left; x < area.left + area.width; ++x)
                for (int k = 1; k <= 6; ++k)
                    count += shown.at(static_cast<std::size_t>(y * client.right + x))
                        == rgbOf(cuore::find("CuoreBar" + std::to_string(k))->background);
        return count;
    }
};

} // namespace

// F3 in the calculator opens it with the focus shown on its box; Tab walks box, field, "copia";
// raised again it keeps the focus where the user left it; F3 in the goals window raises it too;
// Esc closes it and the calculator has the focus where it was.
TEST_F(Cuore, F3OpensItWithTheFocusOnItsBoxFromTheCalculatorAndTheGoalsWindow)
{
    ASSERT_EQ(f.window().dpi(), 96u) << "the places below are 96-dpi ones";
    FocusCueRequests cues;
    ASSERT_TRUE(cues.hooked());
    SetWindowPos(f.window().hwnd(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetFocus(f.control("Edit3"));
    f.pump();
    EXPECT_EQ(f.window().cuoreWindow(), nullptr) << "made on the first F3, not at start";
    openCuore();
    const HWND window = cuoreWindow().hwnd();
    EXPECT_EQ(narrow(dovrina::win32::windowText(window)), cuore::windowCaption());
    EXPECT_EQ(narrow(dovrina::win32::windowText(window)), "Punteggio CUORE - Dovrina 1.1");
    EXPECT_EQ(GetWindow(window, GW_OWNER), f.window().hwnd());
    RECT client {};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, cuore::window().clientWidth);
    EXPECT_EQ(client.bottom, cuore::window().clientHeight);
    const HWND box = part(cuore::kTreatmentName);
    const HWND field = part(cuore::kSecondSystolicName);
    const HWND copy = part(cuore::kCopyName);
    EXPECT_EQ(GetFocus(), box);
    EXPECT_TRUE(cues.takeFor(window)) << "the focus rectangle shown on the box";

    for (const HWND next : { field, copy, box, field }) {
        f.press({ VK_TAB });
        EXPECT_TRUE(pumpUntil([next] { return GetFocus() == next; }));
    }
    backToCalculator();
    EXPECT_EQ(GetFocus(), f.control("Edit3"));

    // The goals window then opens where it first opens; the CUORE window's place took the goals
    // window's height (below it, so that the three show together) before that was made.
    openGoals();
    RECT calculatorRect {}, goalsRect {}, cuoreRect {};
    GetWindowRect(f.window().hwnd(), &calculatorRect);
    GetWindowRect(goalsWindow().hwnd(), &goalsRect);
    GetWindowRect(window, &cuoreRect);
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    auto rect = [](const RECT& r) {
        return layout::Rect { r.left, r.top, r.right - r.left, r.bottom - r.top };
    };
    const layout::Rect expected = cuore::openingPlace(rect(calculatorRect), cuoreRect.right - cuoreRect.left,
        cuoreRect.bottom - cuoreRect.top, rect(monitor.rcWork), goalsRect.bottom - goalsRect.top);
    EXPECT_EQ(cuoreRect.left, expected.left);
    EXPECT_EQ(cuoreRect.top, expected.top);
    EXPECT_GE(cuoreRect.top,
        std::min(goalsRect.bottom, monitor.rcWork.bottom - (cuoreRect.bottom - cuoreRect.top)));

    f.press({ VK_F3 });
    EXPECT_TRUE(pumpUntil([window] { return GetForegroundWindow() == window; })) << "F3 in the goals window";
    EXPECT_EQ(GetFocus(), field) << "raised again, where the user left it";

    f.press({ VK_ESCAPE });
    EXPECT_TRUE(pumpUntil([window] { return !IsWindowVisible(window); }));
    EXPECT_FALSE(f.window().cuoreForm().isOpen());
    EXPECT_NE(GetForegroundWindow(), window);
    // Opened again, the box has the focus again.
    backToCalculator();
    openCuore();
    EXPECT_EQ(f.window().cuoreWindow()->hwnd(), window) << "one CUORE window, shown again";
    EXPECT_EQ(GetFocus(), box);
}

// The first patient: the four lines, the marker in class II's band on the screen, what a screen
// reader hears and the hints; then the box and the field change the figure, Ctrl+C in the field
// copies the window's text, and F8 in the calculator empties both.
TEST_F(Cuore, ShowsTheScoreOfThePatientAndItsInputsChangeIt)
{
    ASSERT_EQ(f.window().dpi(), 96u) << "the pixel places below are 96-dpi ones";
    typePatient(kFirstPatient);
    openCuore();
    waitScored(true);
    expectShownAsTheViewSays();
    EXPECT_EQ(shown(part(cuore::kSystolicName)), "Pressione sistolica usata: 140 mmHg");
    EXPECT_EQ(shown(part(cuore::kRiskName)), "Rischio a 10 anni: 6.2 %");
    EXPECT_EQ(shown(part(cuore::kClassName)), "Classe di rischio: II (da 5 a 10 %)");
    EXPECT_EQ(shown(part(cuore::kFraminghamName)), "Framingham 1991 a 10 anni: 23.41 %");

    // The marker's square on the screen: its outline ANDed black over class II's band, the band
    // through its inside, navy above the bands.
    const std::vector<unsigned> pixels = shownPixels(cuoreWindow().hwnd());
    RECT client {};
    GetClientRect(cuoreWindow().hwnd(), &client);
    auto at = [&](int x, int y) { return pixels.at(static_cast<std::size_t>(y * client.right + x)); };
    const layout::Rect marker = f.window().cuoreForm().view().marker;
    const int left = marker.left + layout::kMarkerLook.square.left;
    const int top = marker.top + layout::kMarkerLook.square.top;
    const layout::Control& band = *cuore::find("CuoreBar2");
    const int middle = band.rect.top + band.rect.height / 2;
    const int centre = left + layout::kMarkerLook.square.width / 2;
    ASSERT_GT(left, band.rect.left);
    ASSERT_LT(left + layout::kMarkerLook.square.width, band.rect.left + band.rect.width);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const unsigned faceRgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    EXPECT_EQ(at(left, middle), 0x000000u) << "the outline ANDed over the band";
    EXPECT_EQ(at(centre, middle), rgbOf(band.background)) << "the band through its inside";
    EXPECT_EQ(at(centre - 12, middle), rgbOf(band.background)) << "beside it";
    EXPECT_EQ(at(centre, top), faceRgb & 0x000080u) << "its top edge above the bands";

    const ScreenReader reader;
    ASSERT_TRUE(reader.ready());
    EXPECT_EQ(reader.hear(part(cuore::kRiskName)).name, "Rischio a 10 anni: 6.2 %");
    EXPECT_EQ(reader.hear(part(cuore::kClassName)).name, "Classe di rischio: II (da 5 a 10 %)");
    const ScreenReader::Heard scale = reader.hear(part(cuore::kMarkerName));
    EXPECT_EQ(scale.name, "Rischio a 10 anni: 6.2 %, classe II");
    EXPECT_EQ(scale.description, "Rischio a 10 anni: 6.2 %, classe II");
    EXPECT_EQ(reader.hear(part(cuore::kSecondSystolicName)).name, cuore::kSecondSystolicCaption);
    ASSERT_TRUE(cuoreWindow().hints());
    for (const std::string_view name :
        { cuore::kTreatmentName, cuore::kSecondSystolicName, cuore::kCopyName })
        EXPECT_EQ(cuoreWindow().hints()->textOver(part(name)), widen(cuore::find(name)->hint)) << name;

    // Space ticks the box, which has the focus: the figure changes.
    const HWND box = part(cuore::kTreatmentName);
    const HWND field = part(cuore::kSecondSystolicName);
    ASSERT_EQ(GetFocus(), box);
    f.press({ VK_SPACE });
    ASSERT_TRUE(pumpUntil([this] { return f.window().cuoreForm().view().treated; }));
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_NE(shown(part(cuore::kRiskName)), "Rischio a 10 anni: 6.2 %");

    // The field takes three digits, nothing else: the score uses the mean of the two readings.
    f.press({ VK_TAB });
    ASSERT_TRUE(pumpUntil([field] { return GetFocus() == field; }));
    f.typeKeys("1X605");
    EXPECT_EQ(shown(field), "160");
    EXPECT_EQ(shown(part(cuore::kSystolicName)), "Pressione sistolica usata: 150 mmHg");

    // Ctrl+C in the field copies the window's text, not the field's.
    const HWND owner = f.window().hwnd();
    dovrina::win32::copyText(owner, "prima");
    f.pressWithCtrl('C');
    const std::wstring copied = widen(f.window().cuoreForm().copyText());
    EXPECT_TRUE(pumpUntil([owner, &copied] { return dovrina::win32::clipboardText(owner) == copied; }));
    EXPECT_NE(
        copied.find(L"Pressione sistolica usata\t150 mmHg\r\nTerapia antipertensiva\tsì"), std::wstring::npos)
        << narrow(copied);
    EXPECT_EQ(GetFocus(), field);
    // Enter moves on as Tab.
    f.press({ VK_RETURN });
    EXPECT_TRUE(pumpUntil([this] { return GetFocus() == part(cuore::kCopyName); }));

    // F8 in the calculator empties both inputs, and the data with them.
    backToCalculator();
    f.press({ VK_F8 });
    waitScored(false);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(shown(field), "");
    EXPECT_EQ(shown(part(cuore::kReasonName)), cuore::kIncomplete);
    expectShownAsTheViewSays();
}

// Data the score does not take (age 70): the reason's line in place of the score's, the scale gone
// from the screen; back in range (69), the score again, as the calculator is typed in with the
// window open.
TEST_F(Cuore, TheReasonReplacesTheScoreWhileTheDataDoNotAllowIt)
{
    typePatient(kFirstPatient);
    openCuore();
    waitScored(true);
    EXPECT_GT(bandPixelsShown(), 6 * 60 * 10);
    backToCalculator();
    const HWND age = f.control("Edit1");
    SetFocus(age);
    SendMessageW(age, EM_SETSEL, 0, -1);
    f.typeKeys("70");
    waitScored(false);
    EXPECT_EQ(GetForegroundWindow(), f.window().hwnd()) << "updates never raise it";
    expectShownAsTheViewSays();
    EXPECT_FALSE(IsWindowVisible(part(cuore::kRiskName)));
    EXPECT_TRUE(IsWindowVisible(part(cuore::kReasonName)));
    EXPECT_EQ(shown(part(cuore::kReasonName)), cuore::kAgeRange);
    EXPECT_EQ(bandPixelsShown(), 0);

    SendMessageW(age, EM_SETSEL, 0, -1);
    f.typeKeys("69");
    waitScored(true);
    expectShownAsTheViewSays();
    EXPECT_TRUE(IsWindowVisible(part(cuore::kRiskName)));
    EXPECT_GT(bandPixelsShown(), 6 * 60 * 10);
}

// The menu "strumenti", between "opzioni" and "info", names both windows with their keys and
// opens each.
TEST_F(Cuore, TheMenuStrumentiOpensBothWindows)
{
    const HMENU bar = GetMenu(f.window().hwnd());
    auto text = [](HMENU menu, int position) {
        wchar_t buffer[64] {};
        GetMenuStringW(menu, static_cast<UINT>(position), buffer, 64, MF_BYPOSITION);
        return narrow(buffer);
    };
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(text(bar, 0), "opzioni");
    EXPECT_EQ(text(bar, 1), "strumenti");
    EXPECT_EQ(text(bar, 2), "info");
    const HMENU tools = GetSubMenu(bar, 1);
    ASSERT_EQ(GetMenuItemCount(tools), 2);
    EXPECT_EQ(text(tools, 0), "obiettivi\tF2");
    EXPECT_EQ(text(tools, 1), "punteggio CUORE\tF3");

    // As a click on the item sends it.
    PostMessageW(f.window().hwnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(tools, 0), 0), 0);
    ASSERT_TRUE(pumpUntil([this] {
        return f.window().goalsWindow() && GetForegroundWindow() == f.window().goalsWindow()->hwnd();
    }));
    EXPECT_TRUE(f.window().goalsForm().isOpen());
    backToCalculator();
    PostMessageW(f.window().hwnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(tools, 1), 0), 0);
    ASSERT_TRUE(pumpUntil([this] {
        return f.window().cuoreWindow() && GetForegroundWindow() == f.window().cuoreWindow()->hwnd();
    }));
    EXPECT_TRUE(f.window().cuoreForm().isOpen());
    EXPECT_EQ(GetFocus(), part(cuore::kTreatmentName));
}

// Keys typed in the calculator with the window open, the score coming and going (total
// cholesterol 22 is out of its range) and its marker moving: once the program is idle (no paint
// forced here), every line and the scale on the screen are what they paint of themselves, pixel
// for pixel, after each key; the window paints their changes in one go, over their windows.
TEST_F(Cuore, OnceIdleAfterEachKeyTheScreenShowsTheCurrentLines)
{
    typePatient(kFirstPatient);
    openCuore();
    backToCalculator();
    SetFocus(f.control("Edit3"));
    f.press({ VK_END });
    // The parts shown that differ on the screen from what each paints of itself, and by how much.
    auto partsOnScreenDiffer = [this] {
        RECT client {};
        GetClientRect(cuoreWindow().hwnd(), &client);
        const std::vector<unsigned> shownNow = shownPixels(cuoreWindow().hwnd());
        std::string differ;
        for (const layout::Control& c : cuore::controls()) {
            const HWND hwnd = part(c.name);
            // The lines that follow the data, and the scale.
            const bool follows = c.kind == layout::Kind::Label && c.caption.empty();
            if (!follows && c.name != cuore::kMarkerName)
                continue;
            if (!IsWindowVisible(hwnd))
                continue;
            RECT at {};
            GetWindowRect(hwnd, &at);
            MapWindowPoints(HWND_DESKTOP, cuoreWindow().hwnd(), reinterpret_cast<POINT*>(&at), 2);
            const int width = at.right - at.left;
            const int height = at.bottom - at.top;
            const std::vector<unsigned> painted = drawnPixels(width, height, [&](HDC dc) {
                SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
            });
            int count = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    count += shownNow.at(static_cast<std::size_t>((at.top + y) * client.right + at.left + x))
                        != painted.at(static_cast<std::size_t>(y * width + x));
            if (count)
                differ += " " + std::string(c.name) + ": " + std::to_string(count) + " px";
        }
        return differ;
    };
    EXPECT_EQ(partsOnScreenDiffer(), "") << "after typing the patient";
    const struct {
        const char* name;
        WORD key;
        bool scored;
    } keys[]
        = { { "Backspace: 22", VK_BACK, false }, { "0: 220", '0', true }, { "Backspace: 22", VK_BACK, false },
              { "9: 229", '9', true }, { "Backspace: 22", VK_BACK, false }, { "0: 220", '0', true } };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        const std::string before = f.window().cuoreForm().copyText();
        f.press({ k.key });
        // Keys sent through the system can come late; pumped until the queue is empty again.
        ASSERT_TRUE(pumpUntil([&] { return f.window().cuoreForm().copyText() != before; }));
        ASSERT_EQ(f.window().cuoreForm().view().scored, k.scored);
        ASSERT_EQ(GetFocus(), f.control("Edit3"));
        expectShownAsTheViewSays();
        EXPECT_EQ(partsOnScreenDiffer(), "");
        EXPECT_EQ(bandPixelsShown() > 0, k.scored);
    }
}
