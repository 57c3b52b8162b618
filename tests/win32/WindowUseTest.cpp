// The whole window driven by real keys (SendInput): start-up, Enter as Tab
// before later keys, the menu's shortcuts, and a worked example typed in.
#include "FocusCues.h"
#include "Pixels.h"
#include "WindowFixture.h"

#include "win32/Clipboard.h"
#include "win32/Text.h"

#include <gtest/gtest.h>

namespace {

std::string report(std::initializer_list<std::string> lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : "\r\n") + line;
    return joined;
}

} // namespace

TEST(WindowUse, StartsWithTheFocusInTheAgeAndAnEmptyReport)
{
    WindowFixture f;
    EXPECT_EQ(GetFocus(), f.control("Edit1"));
    EXPECT_EQ(shown(f.control("Memo1")), "");
    EXPECT_EQ(SendMessageW(f.control("RadioButton1"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(maschio);
    wchar_t caption[64] = {};
    GetWindowTextW(f.window().hwnd(), caption, 64);
    EXPECT_STREQ(caption, L"Dovrina 1.1");
}

TEST(WindowUse, KeysTypedRightAfterEnterLandInTheNextField)
{
    WindowFixture f;
    ASSERT_EQ(GetFocus(), f.control("Edit1"));
    f.typeKeys("5\r45\r");
    EXPECT_EQ(f.form().Edit1->text(), "5");
    EXPECT_EQ(f.form().Edit2->text(), "45");
    EXPECT_EQ(GetFocus(), f.control("Edit3"));
}

TEST(WindowUse, EnterOnABoxMovesOnAndTabFromTheReportWraps)
{
    WindowFixture f;
    SetFocus(f.control("CheckBox2"));
    f.press({ VK_RETURN });
    EXPECT_EQ(GetFocus(), f.control("CheckBox3"));
    EXPECT_FALSE(f.form().CheckBox2->checked());

    SetFocus(f.control("Memo1"));
    f.press({ VK_TAB });
    EXPECT_EQ(GetFocus(), f.control("Edit1"));
}

// Enter moves on as Tab does and shows where it went as Tab does: on Windows IsDialogMessage
// asks the window to show its focus rectangles on a Tab; Enter, which the program moves on
// itself, asks it too, of the top-level window that passes it to all its controls. (Wine never
// hides them, so the request is what can be seen of it here.) The next box draws its rectangle.
TEST(WindowUse, EnterAsksForTheFocusRectanglesAsTabDoes)
{
    WindowFixture f;
    FocusCueRequests cues;
    ASSERT_TRUE(cues.hooked());
    const HWND window = f.window().hwnd();
    const HWND next = f.control("CheckBox3");
    auto shownNow = [](HWND control) {
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return shownPixels(control);
    };
    SetFocus(f.control("CheckBox2"));
    const std::vector<unsigned> unfocused = shownNow(next);
    cues.takeFor(nullptr);
    f.press({ VK_RETURN });
    ASSERT_EQ(GetFocus(), next);
    EXPECT_TRUE(cues.takeFor(window)) << "asked on Enter in a box";
    EXPECT_NE(shownNow(next), unfocused) << "its focus rectangle";

    // In a field alike.
    SetFocus(f.control("Edit1"));
    f.typeKeys("5\r");
    ASSERT_EQ(GetFocus(), f.control("Edit2"));
    EXPECT_TRUE(cues.takeFor(window)) << "asked on Enter in a field";
}

// A multi-line edit treats Escape as a dialog's cancel and closes its parent:
// here the calculator, with the report.
TEST(WindowUse, EscapeInTheReportKeepsTheWindowAndTheReport)
{
    WindowFixture f;
    f.form().Memo1->setText("riga uno");
    SetFocus(f.control("Memo1"));
    f.press({ VK_ESCAPE });
    EXPECT_TRUE(IsWindow(f.window().hwnd()) && IsWindowVisible(f.window().hwnd()));
    EXPECT_EQ(f.form().Memo1->text(), "riga uno");
    EXPECT_EQ(GetFocus(), f.control("Memo1"));
}

TEST(WindowUse, CtrlCInAFieldCopiesTheWholeReport)
{
    WindowFixture f;
    f.form().Memo1->setText("riga uno\r\nriga due");
    SetFocus(f.control("Edit2"));
    f.pressWithCtrl('C');
    EXPECT_EQ(dovrina::win32::clipboardText(f.window().hwnd()), L"riga uno\r\nriga due");
}

TEST(WindowUse, F5WithABadAgeNamesItInABox)
{
    WindowFixture f;
    f.typeKeys("90\r");
    f.press({ VK_F5 });
    ASSERT_EQ(f.boxes().size(), 1u);
    EXPECT_EQ(f.boxes()[0].caption, "Errore in fase input");
    EXPECT_EQ(GetFocus(), f.control("Edit1"));
}

TEST(WindowUse, WorkedExampleTypedIntoTheWindow)
{
    WindowFixture f;
    // Man of 50, smoker: age, pressure, total cholesterol, HDL, triglycerides, each with Enter.
    f.typeFields(kFirstPatient);
    EXPECT_EQ(GetFocus(), f.control("Edit6"));
    f.press({ VK_RETURN, VK_RETURN, VK_SPACE }); // on to "M", on to "fumo", tick it
    EXPECT_TRUE(f.form().CheckBox1->checked());
    f.press({ VK_F5 });
    EXPECT_TRUE(f.boxes().empty());
    const std::string expected = report({
        "Stima rischio CV a 5  anni : 11.08",
        "Stima rischio CV a 10 anni: 23.41",
        "stima valore colesterolo LDL : 145",
        "Se non corretto con dieta, rientra in categoria ad elevato rischio di un primo evento "
        "cardiovascolare "
        "maggiore e quindi nei criteri per trattamento con statine",
    });
    EXPECT_EQ(shown(f.control("Memo1")), expected);
    EXPECT_EQ(f.form().Shape4->left(), 88);
    f.pressWithCtrl('C');
    EXPECT_EQ(dovrina::win32::clipboardText(f.window().hwnd()), dovrina::win32::widen(expected));
    // The converted values beside the fields.
    EXPECT_EQ(shown(f.control("Label2")), "18.67");
    EXPECT_EQ(shown(f.control("Label3")), "5.69");
}
