#pragma once

// The calculator with its goals window, driven by real keys: a patient typed
// in, the window opened and left, its parts at hand.

#include "FocusCues.h"
#include "Pixels.h"
#include "ScreenReader.h"
#include "WindowFixture.h"

#include "form/Unit1.h"
#include "win32/GoalsRows.h"
#include "win32/GoalsWindow.h"
#include "win32/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Man 45, 130 mmHg, total 200, HDL 50, triglycerides 150, smoker: a cardiovascular age of 61.
inline constexpr Patient kSecondPatient { .fields = { "45", "130", "200", "50", "150" }, .smoker = true };

class GoalsFixture : public testing::Test
{
protected:
    // Keys sent through the system can come late on a loaded machine: pumps
    // until `done`, for at most about ten seconds.
    template <typename Done> bool pumpUntil(Done done)
    {
        for (int round = 0; round < 100 && !done(); ++round)
            f.pump();
        return done();
    }
    // `patient` entered as a user would: its fields typed from the age on, Space ticking "fumo",
    // its other boxes (and "F") clicked.
    void typePatient(const Patient& patient)
    {
        f.typeFields(patient);
        f.typeKeys("\r\r"); // on to "M", on to "fumo"
        ASSERT_TRUE(pumpUntil([this] { return GetFocus() == f.control("CheckBox1"); }));
        if (patient.smoker)
            f.press({ VK_SPACE });
        ASSERT_TRUE(pumpUntil([&patient] { return fumo == patient.smoker; }));
        const std::pair<const char*, bool> clicked[] = { { "RadioButton2", !patient.male },
            { "CheckBox2", patient.diabetic }, { "CheckBox3", patient.leftVentricularHypertrophy },
            { "CheckBox4", patient.ischaemicHeartDisease } };
        for (const auto& [name, click] : clicked)
            if (click)
                SendMessageW(f.control(name), BM_CLICK, 0, 0);
        f.pump();
    }
    void openGoals()
    {
        f.press({ VK_F2 });
        ASSERT_TRUE(pumpUntil([this] {
            return f.window().goalsWindow() && GetForegroundWindow() == f.window().goalsWindow()->hwnd();
        }));
    }
    // The keys of `shortcut` as the Win32 front end reads the goals' portable text.
    void pressShortcut(std::string_view shortcut)
    {
        const std::optional<ACCEL> key = dovrina::win32::accelerator(shortcut, 0);
        ASSERT_TRUE(key) << shortcut;
        if (key->fVirt & FCONTROL)
            f.pressWithCtrl(key->key);
        else
            f.press({ key->key });
    }
    dovrina::win32::GoalsWindow& goalsWindow() { return *f.window().goalsWindow(); }
    std::vector<std::string> rowNames()
    {
        const ScreenReader reader;
        std::vector<std::string> names;
        for (int slot = 0; slot < goalsWindow().rows().rowCount(); ++slot)
            names.push_back(reader.hear(goalsWindow().rows().row(slot)).name);
        return names;
    }
    // The pixels of `button`'s face, as the screen shows it, in the ring where its focus
    // rectangle lies (2 and 3 pixels in from its edges, clear of its edges and its caption) that
    // are not the face's colour: none on a button that shows no focus, the rectangle's dots on
    // one that does.
    int focusDots(HWND button)
    {
        const HWND window = goalsWindow().hwnd();
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT r {};
        GetWindowRect(button, &r);
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
        RECT client {};
        GetClientRect(window, &client);
        const std::vector<unsigned> shown = shownPixels(window);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const unsigned plain = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
        int dots = 0;
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 2; x < r.right - 2; ++x) {
                const bool inRing = x < r.left + 4 || x >= r.right - 4 || y < r.top + 4 || y >= r.bottom - 4;
                dots += inRing && shown.at(static_cast<std::size_t>(y * client.right + x)) != plain;
            }
        return dots;
    }
    void backToCalculator()
    {
        SetForegroundWindow(f.window().hwnd());
        f.pump();
    }

    WindowFixture f;
};
