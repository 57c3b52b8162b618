// The cascade rule of each kind of control, on controls of their own: a write
// from code compares, stores, shows on the peer and runs the handler before it
// returns, only on a real change; a user change runs the same handler and is
// not shown back.
#include "FakeDesktop.h"

#include "form/Controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dovrina::form;
using formtest::FakeCheckPeer;
using formtest::FakeDesktop;
using formtest::FakeLabelPeer;
using formtest::FakeShapePeer;

TEST(EditTest, WriteRunsTheHandlerInsideOnlyOnChange)
{
    FakeDesktop desktop;
    Edit edit("Edit1");
    edit.attach(&desktop.edit("Edit1"));
    const std::vector<std::string>& shown = desktop.edit("Edit1").shown;
    std::vector<std::string> seen; // the text as the handler finds it, and on the peer
    edit.onChange = [&] { seen.push_back(edit.text() + "|" + shown.back()); };

    edit.setText("123");
    EXPECT_EQ(seen, std::vector<std::string> { "123|123" });
    edit.setText("123");
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(shown, (std::vector<std::string> { "", "123" }));
    edit.setText("");
    EXPECT_EQ(seen, (std::vector<std::string> { "123|123", "|" }));
}

TEST(EditTest, WritesCascadeOnTheSameStack)
{
    Edit first("first");
    Edit second("second");
    std::vector<std::string> log;
    first.onChange = [&] {
        log.push_back("first " + first.text());
        second.setText(first.text() + "0");
        log.push_back("first done");
    };
    second.onChange = [&] { log.push_back("second " + second.text()); };

    first.setText("18");
    EXPECT_EQ(log, (std::vector<std::string> { "first 18", "second 180", "first done" }));
}

TEST(EditTest, UserChangeRunsTheHandlerWithoutEcho)
{
    FakeDesktop desktop;
    Edit edit("Edit1");
    edit.attach(&desktop.edit("Edit1"));
    std::vector<std::string> seen;
    edit.onChange = [&] { seen.push_back(edit.text()); };
    for (const char* text : { "4", "45", "45", "4" })
        edit.userChanged(text);
    EXPECT_EQ(seen, (std::vector<std::string> { "4", "45", "4" }));
    EXPECT_EQ(desktop.edit("Edit1").shown, std::vector<std::string> { "" });
}

TEST(EditTest, ProgramTextIsKeptWholePastTheLimit)
{
    Edit edit("Edit6");
    edit.setMaxLength(4);
    int runs = 0;
    edit.onChange = [&] { ++runs; };
    edit.setText("127.8");
    EXPECT_EQ(edit.text(), "127.8");
    // A shorter write after a longer one passes through no cut intermediate text.
    edit.setText("1");
    EXPECT_EQ(edit.text(), "1");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(edit.maxLength(), 4);
}

TEST(EditTest, EnterReachesThePeer)
{
    FakeDesktop desktop;
    Edit edit("Edit3");
    edit.enter(); // no peer yet: nothing
    EXPECT_TRUE(desktop.focus.empty());
    edit.attach(&desktop.edit("Edit3"));
    edit.enter();
    EXPECT_EQ(desktop.focus, "Edit3");
    EXPECT_TRUE(desktop.wholeSelected);
}

struct KeyRow {
    const char* name;
    bool withHandler;
    char replaceWith; // what the handler makes of the key
    char typed;
    bool kept;
    char seen; // the key as the toolkit gets it back
};

class KeyHandlerTest : public ::testing::TestWithParam<KeyRow>
{
};

// Every kind with a key handler takes the same rule: 0 drops the key, any
// other value is what gets typed.
TEST_P(KeyHandlerTest, DropsOnZeroOnly)
{
    const KeyRow& row = GetParam();
    Edit edit("Edit1");
    CheckBox box("CheckBox1");
    RadioButton radio("RadioButton1");
    const KeyPressHandler handler = [&](char& key) { key = row.replaceWith; };
    if (row.withHandler)
        edit.onKeyPress = box.onKeyPress = radio.onKeyPress = handler;
    char forEdit = row.typed;
    char forBox = row.typed;
    char forRadio = row.typed;
    EXPECT_EQ(edit.userTyped(forEdit), row.kept);
    EXPECT_EQ(box.userTyped(forBox), row.kept);
    EXPECT_EQ(radio.userTyped(forRadio), row.kept);
    if (row.kept) {
        EXPECT_EQ(forEdit, row.seen);
        EXPECT_EQ(forBox, row.seen);
        EXPECT_EQ(forRadio, row.seen);
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, KeyHandlerTest,
    ::testing::Values(KeyRow { "no_handler", false, 0, 'a', true, 'a' },
        KeyRow { "dropped", true, 0, 'a', false, 0 }, KeyRow { "replaced", true, 'b', 'a', true, 'b' }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelTest, CaptionShowsOnlyOnChange)
{
    FakeLabelPeer peer;
    Label label("Label2");
    label.setCaption("13.34");
    label.attach(&peer);
    label.setCaption("13.34");
    label.setCaption("");
    EXPECT_EQ(peer.shown, (std::vector<std::string> { "13.34", "" }));
    EXPECT_EQ(label.caption(), "");
}

TEST(MemoTest, KeepsCrLfAndShowsOnlyOnChange)
{
    FakeDesktop desktop;
    Memo memo("Memo1");
    memo.attach(&desktop.memo("Memo1"));
    const std::string report = "5 anni 3%\r\n10 anni 7%\r\n\r\nLDL 127,8";
    memo.setText(report);
    memo.setText(report);
    EXPECT_EQ(memo.text(), report);
    memo.setText("");
    EXPECT_EQ(desktop.memo("Memo1").shown, (std::vector<std::string> { "", report, "" }));
}

TEST(MemoTest, UserEditIsStoredNotEchoed)
{
    FakeDesktop desktop;
    Memo memo("Memo1");
    memo.attach(&desktop.memo("Memo1"));
    memo.userChanged("a\r\nb");
    EXPECT_EQ(memo.text(), "a\r\nb");
    EXPECT_EQ(desktop.memo("Memo1").shown, std::vector<std::string> { "" });
    memo.enter();
    memo.selectAll();
    EXPECT_EQ(desktop.focus, "Memo1");
    EXPECT_EQ(desktop.memo("Memo1").selectAlls, 1);
}

TEST(CheckBoxTest, HandlerOnEveryChangeByUserOrCode)
{
    FakeCheckPeer peer;
    CheckBox box("CheckBox1");
    box.attach(&peer);
    std::vector<bool> seen; // the state as each handler run finds it
    box.onClick = [&] { seen.push_back(box.checked()); };

    box.setChecked(true);
    box.setChecked(true);
    box.setChecked(false);
    box.setChecked(false);
    EXPECT_EQ(seen, (std::vector<bool> { true, false }));
    box.userToggled(true);
    box.userToggled(false);
    box.userToggled(false);
    EXPECT_EQ(seen, (std::vector<bool> { true, false, true, false }));
    EXPECT_EQ(peer.shown, (std::vector<bool> { false, true, false, true, false }));
}

// The window's sex pair: each handler notes its name and whether the other is
// still checked when it runs.
struct SexPair : ::testing::Test {
    FakeCheckPeer malePeer;
    FakeCheckPeer femalePeer;
    RadioButton male { "RadioButton1" };
    RadioButton female { "RadioButton2" };
    std::vector<std::string> log;

    SexPair()
    {
        RadioButton::group({ &male, &female });
        male.attach(&malePeer);
        female.attach(&femalePeer);
        male.onClick = [this] { log.push_back(female.checked() ? "M+F" : "M"); };
        female.onClick = [this] { log.push_back(male.checked() ? "F+M" : "F"); };
    }
};

TEST_F(SexPair, CheckingRunsOnlyItsOwnHandlerAfterTheSiblingIsUnchecked)
{
    male.setChecked(true);
    EXPECT_EQ(log, std::vector<std::string> { "M" });

    female.setChecked(true);
    EXPECT_FALSE(male.checked());
    EXPECT_EQ(log, (std::vector<std::string> { "M", "F" }));
    EXPECT_EQ(malePeer.shown, (std::vector<bool> { false, true, false }));
    EXPECT_EQ(femalePeer.shown, (std::vector<bool> { false, true }));

    // Checking the checked one runs nothing.
    female.setChecked(true);
    female.userChecked();
    EXPECT_EQ(log, (std::vector<std::string> { "M", "F" }));
}

TEST_F(SexPair, UncheckingFromCodeRunsNothing)
{
    female.setChecked(true);
    log.clear();
    female.setChecked(false);
    EXPECT_FALSE(female.checked());
    EXPECT_FALSE(male.checked());
    EXPECT_FALSE(femalePeer.showsChecked());
    EXPECT_TRUE(log.empty());

    male.setChecked(true);
    EXPECT_EQ(log, std::vector<std::string> { "M" });
}

TEST_F(SexPair, UserCheckIsACheckFromCode)
{
    male.setChecked(true);
    log.clear();
    female.userChecked();
    female.userChecked();
    EXPECT_TRUE(female.checked());
    EXPECT_FALSE(male.checked());
    EXPECT_FALSE(malePeer.showsChecked());
    EXPECT_EQ(log, std::vector<std::string> { "F" });
}

TEST(ButtonTest, PressAndClickRunTheHandler)
{
    Button button("Button1");
    button.press(); // no handler: nothing
    int runs = 0;
    button.onClick = [&] { ++runs; };
    button.press();
    button.userClicked();
    EXPECT_EQ(runs, 2);
}

TEST(ShapeTest, LeftAndDescriptionReachThePeerOnChange)
{
    FakeShapePeer peer;
    Shape shape("Shape4");
    shape.setLeft(8);
    shape.attach(&peer);
    shape.setLeft(8);
    shape.setLeft(88);
    shape.setDescription("rischio a 10 anni: 23.41 %");
    shape.setDescription("rischio a 10 anni: 23.41 %");
    EXPECT_EQ(peer.lefts, (std::vector<int> { 8, 88 }));
    EXPECT_EQ(peer.descriptions, (std::vector<std::string> { "", "rischio a 10 anni: 23.41 %" }));
    EXPECT_EQ(shape.left(), 88);
    EXPECT_EQ(shape.description(), "rischio a 10 anni: 23.41 %");
}

// A peer attached late (or again, to a new widget) shows what the control
// holds at once, without running any handler.
TEST(AttachTest, NewPeerShowsTheCurrentState)
{
    FakeDesktop desktop;
    int handlers = 0;
    Edit edit("Edit2");
    edit.onChange = [&] { ++handlers; };
    edit.setText("140");
    Label label("Label2");
    label.setCaption("18.67");
    Memo memo("Memo1");
    memo.setText("referto");
    CheckBox box("CheckBox1");
    box.onClick = [&] { ++handlers; };
    box.setChecked(true);
    RadioButton radio("RadioButton2");
    radio.onClick = [&] { ++handlers; };
    radio.setChecked(true);
    Shape shape("Shape4");
    shape.setLeft(115);
    shape.setDescription("rischio a 10 anni: 30.58 %");
    handlers = 0;

    edit.attach(&desktop.edit("Edit2"));
    label.attach(&desktop.label("Label2"));
    memo.attach(&desktop.memo("Memo1"));
    box.attach(&desktop.check("CheckBox1"));
    radio.attach(&desktop.check("RadioButton2"));
    shape.attach(&desktop.shape("Shape4"));

    EXPECT_EQ(desktop.edit("Edit2").shown, std::vector<std::string> { "140" });
    EXPECT_EQ(desktop.label("Label2").shown, std::vector<std::string> { "18.67" });
    EXPECT_EQ(desktop.memo("Memo1").shown, std::vector<std::string> { "referto" });
    EXPECT_EQ(desktop.check("CheckBox1").shown, std::vector<bool> { true });
    EXPECT_EQ(desktop.check("RadioButton2").shown, std::vector<bool> { true });
    EXPECT_EQ(desktop.shape("Shape4").lefts, std::vector<int> { 115 });
    EXPECT_EQ(
        desktop.shape("Shape4").descriptions, std::vector<std::string> { "rischio a 10 anni: 30.58 %" });
    EXPECT_EQ(handlers, 0);

    // Detached: writes go on without a peer.
    edit.attach(nullptr);
    edit.setText("150");
    EXPECT_EQ(edit.text(), "150");
    EXPECT_EQ(desktop.edit("Edit2").shown.size(), 1u);
}

} // namespace
