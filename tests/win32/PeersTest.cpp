// What Win32 must do for each peer: program writes without echo, the length
// limit on typing only, the typed-character filter, the radio group, the
// report's CR LF and the clipboard.
#include "WindowFixture.h"

#include "win32/Clipboard.h"
#include "win32/Text.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using dovrina::win32::clipboardText;
using dovrina::win32::copyText;

TEST(EditPeer, ProgramWriteRunsTheHandlerOnceAndIsShownWhole)
{
    WindowFixture f;
    int changes = 0;
    auto handler = f.form().Edit6->onChange;
    f.form().Edit6->onChange = [&] {
        ++changes;
        handler();
    };
    // Longer than the field's limit of 4: the program's text is never cut.
    f.form().Edit6->setText("127.80000000000001");
    f.pump();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shown(f.control("Edit6")), "127.80000000000001");
    EXPECT_EQ(f.form().Edit6->text(), "127.80000000000001");
}

TEST(EditPeer, LimitBindsTypingAndPasting)
{
    WindowFixture f;
    const HWND age = f.control("Edit1");
    for (const wchar_t c : std::wstring(L"1234"))
        typeChar(age, c);
    EXPECT_EQ(shown(age), "123");
    EXPECT_EQ(f.form().Edit1->text(), "123");

    ASSERT_TRUE(copyText(f.window().hwnd(), "98765"));
    SetWindowTextW(age, L"");
    SendMessageW(age, WM_PASTE, 0, 0); // Shift+Insert
    EXPECT_EQ(shown(age), "987");
    EXPECT_EQ(f.form().Edit1->text(), "987");
}

struct TypedRow {
    const char* name;
    wchar_t typed;
    const char* expected;
};

// Test names say the row; gtest would print the bytes.
void PrintTo(const TypedRow& row, std::ostream* out)
{
    *out << row.name;
}

class TypedCharacters : public testing::TestWithParam<TypedRow>
{
};

TEST_P(TypedCharacters, GoThroughTheFieldsKeyHandler)
{
    WindowFixture f;
    // Something to paste, so a Ctrl+V that got through would show.
    ASSERT_TRUE(copyText(f.window().hwnd(), "99"));
    const HWND pressure = f.control("Edit2");
    typeChar(pressure, L'1');
    typeChar(pressure, GetParam().typed);
    EXPECT_EQ(shown(pressure), GetParam().expected);
    EXPECT_EQ(f.form().Edit2->text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Win32, TypedCharacters,
    testing::Values(TypedRow { "digit", L'7', "17" }, TypedRow { "plus", L'+', "1+" },
        TypedRow { "minus", L'-', "1-" }, TypedRow { "backspace", L'\b', "" },
        TypedRow { "letter", L'a', "1" }, TypedRow { "point", L'.', "1" }, TypedRow { "comma", L',', "1" },
        TypedRow { "blank", L' ', "1" }, TypedRow { "ctrl_v", 22, "1" }, TypedRow { "ctrl_x", 24, "1" },
        TypedRow { "ctrl_z", 26, "1" }, TypedRow { "e_grave", L'\u00E8', "1" },
        TypedRow { "superscript_two", L'\u00B2', "1" }, TypedRow { "arabic_indic_seven", L'\u0667', "1" },
        TypedRow { "fullwidth_seven", L'\uFF17', "1" }),
    [](const testing::TestParamInfo<TypedRow>& row) { return std::string(row.param.name); });

TEST(MemoPeer, KeepsCrLfAndItsLimitBindsOnlyTheUser)
{
    WindowFixture f;
    const HWND report = f.control("Memo1");
    f.form().Memo1->setText("uno\r\ndue");
    EXPECT_EQ(shown(report), "uno\r\ndue");

    // The user's line break comes back to the form as CR LF.
    SendMessageW(report, EM_SETSEL, 8, 8);
    typeChar(report, L'\r');
    typeChar(report, L'x');
    EXPECT_EQ(f.form().Memo1->text(), "uno\r\ndue\r\nx");

    const std::string longReport(40000, 'a');
    f.form().Memo1->setText(longReport);
    EXPECT_EQ(GetWindowTextLengthW(report), 40000);
    SendMessageW(report, EM_SETSEL, 40000, 40000);
    typeChar(report, L'b');
    EXPECT_EQ(GetWindowTextLengthW(report), 40000);
}

TEST(CheckPeer, UserTickReachesTheFormAndProgramWritesShow)
{
    WindowFixture f;
    const HWND smoker = f.control("CheckBox1");
    SendMessageW(smoker, BM_CLICK, 0, 0);
    EXPECT_TRUE(f.form().CheckBox1->checked());
    EXPECT_TRUE(fumo);
    f.form().CheckBox1->setChecked(false);
    EXPECT_EQ(SendMessageW(smoker, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(fumo);
}

TEST(RadioPeer, AutoCheckUnchecksTheOtherAndOnlyTheCheckedIsATabStop)
{
    WindowFixture f;
    const HWND male = f.control("RadioButton1");
    const HWND female = f.control("RadioButton2");
    const HWND ldl = f.control("Edit6");
    EXPECT_EQ(GetNextDlgTabItem(f.window().hwnd(), ldl, FALSE), male);

    SendMessageW(female, BM_CLICK, 0, 0);
    EXPECT_TRUE(f.form().RadioButton2->checked());
    EXPECT_FALSE(f.form().RadioButton1->checked());
    EXPECT_FALSE(maschio);
    EXPECT_EQ(SendMessageW(male, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(GetNextDlgTabItem(f.window().hwnd(), ldl, FALSE), female);
    EXPECT_EQ(GetWindowLongW(male, GWL_STYLE) & WS_TABSTOP, 0);

    f.form().RadioButton1->setChecked(true);
    EXPECT_EQ(SendMessageW(male, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(female, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(maschio);
}

TEST(Clipboard, HoldsUnicodeTextWithCrLf)
{
    WindowFixture f;
    ASSERT_TRUE(copyText(f.window().hwnd(), "età\r\n11.08"));
    EXPECT_EQ(clipboardText(f.window().hwnd()), L"et\u00E0\r\n11.08");
}

TEST(Clipboard, HeldByAnotherProgramFailsInSilence)
{
    WindowFixture f;
    ASSERT_TRUE(copyText(f.window().hwnd(), "prima"));
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<bool> held;
    bool release = false;
    // The other program: it takes the clipboard (once Wine's own watcher has let it go) and keeps
    // it until told.
    std::thread holder([&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        bool opened = false;
        while (!(opened = OpenClipboard(nullptr)) && std::chrono::steady_clock::now() < giveUp)
            Sleep(10);
        {
            std::lock_guard lock(mutex);
            held = opened;
        }
        changed.notify_all();
        if (!opened)
            return;
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return release; });
        CloseClipboard();
    });
    bool holding = false;
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return held.has_value(); });
        holding = *held;
    }
    const bool copied = holding && copyText(f.window().hwnd(), "dopo");
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    holder.join();
    ASSERT_TRUE(holding);
    EXPECT_FALSE(copied);
    EXPECT_EQ(clipboardText(f.window().hwnd()), L"prima");
}
