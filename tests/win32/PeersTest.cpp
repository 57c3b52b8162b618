// What Win32 must do for each peer: program writes without echo, the length
// limit on the user only, what a long field shows, the typed-character filter,
// the radio group, the report's CR LF and the clipboard.
#include "WindowFixture.h"
#include "common/LengthLimitCases.h"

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

// The form's table of cases, through the real LDL field: characters and
// Backspace as WM_CHAR, pastes as WM_PASTE, Delete as its key.
TEST(EditPeer, LengthLimitCases)
{
    WindowFixture f;
    const HWND ldl = f.control("Edit6");
    ASSERT_EQ(f.form().Edit6->maxLength(), lengthlimit::kLimit);
    for (const lengthlimit::Case& c : lengthlimit::kCases) {
        SCOPED_TRACE(std::string(c.name));
        f.form().Edit6->setText(std::string(c.text)); // the program's write: never cut
        ASSERT_EQ(shown(ldl), c.text);
        const auto selEnd = static_cast<DWORD>(c.selStart + c.selLength);
        SendMessageW(ldl, EM_SETSEL, static_cast<WPARAM>(c.selStart), static_cast<LPARAM>(selEnd));
        switch (c.action) {
        case lengthlimit::Action::Type:
            typeChar(ldl, static_cast<wchar_t>(c.input.front()));
            break;
        case lengthlimit::Action::Paste:
            ASSERT_TRUE(copyText(f.window().hwnd(), c.input));
            SendMessageW(ldl, WM_PASTE, 0, 0);
            break;
        case lengthlimit::Action::Backspace:
            typeChar(ldl, L'\b');
            break;
        case lengthlimit::Action::Delete:
            SendMessageW(ldl, WM_KEYDOWN, VK_DELETE, 0);
            break;
        }
        EXPECT_EQ(shown(ldl), c.expected);
        EXPECT_EQ(f.form().Edit6->text(), c.expected);
        if (c.expected == c.text) { // refused: the selection stays too
            DWORD start = 0;
            DWORD end = 0;
            SendMessageW(ldl, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, static_cast<DWORD>(c.selStart));
            EXPECT_EQ(end, selEnd);
        }
    }
}

namespace {

// Shift+Insert as the keyboard sends it.
void pressShiftInsert(WindowFixture& f)
{
    INPUT inputs[4] {};
    const WORD keys[4] = { VK_SHIFT, VK_INSERT, VK_INSERT, VK_SHIFT };
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.wScan = static_cast<WORD>(MapVirtualKeyW(keys[i], MAPVK_VK_TO_VSC));
        inputs[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(4, inputs, sizeof(INPUT));
    f.pump();
}

// Where the field draws its first character, from where it stands when the text is not scrolled.
int startOffset(HWND edit)
{
    RECT format {};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
    return static_cast<short>(LOWORD(at)) - format.left;
}

std::pair<DWORD, DWORD> selection(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return { start, end };
}

} // namespace

// The menu's paste and the middle button send WM_PASTE; Shift+Insert pastes
// without it. Either way: the clipboard's first line, as far as it fits, never
// half of a surrogate pair.
TEST(EditPeer, EveryPasteKeepsWhatFitsOfTheFirstLine)
{
    WindowFixture f;
    const HWND ldl = f.control("Edit6");
    const struct {
        const char* clipboard;
        const char* expected; // into "12", limit 4, the caret at the end
    } rows[] = {
        { "3456", "1234" },
        { "3\r\n4", "123" },
        { "\xF0\x9F\x98\x80", "12\xF0\x9F\x98\x80" },
        { "3\xF0\x9F\x98\x80", "123" },
    };
    for (const bool byKey : { false, true }) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(byKey ? "Shift+Insert: " : "WM_PASTE: ") + row.clipboard);
            f.form().Edit6->setText("12");
            f.form().Edit6->enter();
            SendMessageW(ldl, EM_SETSEL, 2, 2);
            ASSERT_TRUE(copyText(f.window().hwnd(), row.clipboard));
            if (byKey)
                pressShiftInsert(f);
            else
                SendMessageW(ldl, WM_PASTE, 0, 0);
            EXPECT_EQ(shown(ldl), row.expected);
            EXPECT_EQ(f.form().Edit6->text(), row.expected);
        }
    }
    // Undoable, as the EDIT control's own paste.
    SendMessageW(ldl, EM_UNDO, 0, 0);
    EXPECT_EQ(shown(ldl), "12");
}

// The estimate is wider than the 41-px field: its first character shows
// whether the program wrote it while the field was left, or the user entered
// the field (Tab, enter(), a click) or left it.
TEST(EditPeer, LongEstimateShowsItsStart)
{
    WindowFixture f;
    const HWND ldl = f.control("Edit6");
    f.form().Edit1->enter();
    f.form().Edit1->setText("50");
    f.form().Edit2->setText("140");
    f.form().Edit3->setText("330");
    f.form().Edit4->setText("40");
    f.form().Edit5->setText("299");
    f.pump();
    ASSERT_EQ(shown(ldl), "230.2");
    const std::pair<DWORD, DWORD> whole { 0, 5 };
    EXPECT_EQ(startOffset(ldl), 0) << "written while left";

    f.form().Edit5->enter();
    f.press({ VK_TAB });
    ASSERT_EQ(GetFocus(), ldl);
    EXPECT_EQ(selection(ldl), whole);
    EXPECT_EQ(startOffset(ldl), 0) << "after Tab into it";

    SendMessageW(ldl, EM_SETSEL, 5, 5); // the caret at the end, as typing leaves it
    ASSERT_LT(startOffset(ldl), 0) << "the estimate fits the field: nothing to test";
    f.press({ VK_TAB });
    ASSERT_NE(GetFocus(), ldl);
    EXPECT_EQ(startOffset(ldl), 0) << "after leaving it";

    f.form().Edit6->enter();
    EXPECT_EQ(selection(ldl), whole);
    EXPECT_EQ(startOffset(ldl), 0) << "after enter()";

    SendMessageW(ldl, EM_SETSEL, 5, 5);
    f.form().Edit1->enter();
    const LPARAM onFirst = MAKELPARAM(startOffset(ldl) + 4, 8);
    SendMessageW(ldl, WM_LBUTTONDOWN, MK_LBUTTON, onFirst);
    SendMessageW(ldl, WM_LBUTTONUP, 0, onFirst);
    ASSERT_EQ(GetFocus(), ldl);
    EXPECT_EQ(startOffset(ldl), 0) << "after a click on it";
}

// Left while the caret was at the end of a long text, the field shows its
// start; when the focus comes back without a click (the window activated
// again, a message box closed) the caret is where it was.
TEST(EditPeer, LeftFieldGetsItsCaretBack)
{
    WindowFixture f;
    const HWND ldl = f.control("Edit6");
    f.form().Edit6->setText("123.4");
    f.form().Edit6->enter();
    SendMessageW(ldl, EM_SETSEL, 5, 5);
    ASSERT_LT(startOffset(ldl), 0);
    SetFocus(f.control("Edit1"));
    EXPECT_EQ(startOffset(ldl), 0);
    SetFocus(ldl);
    EXPECT_EQ(selection(ldl), (std::pair<DWORD, DWORD> { 5, 5 }));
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
