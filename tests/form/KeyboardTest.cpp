// Keyboard entry: the number filter, Enter as Tab, and keys that must keep working.
#include "FormFixture.h"

#include "form/ads_sendkeys.h"

namespace {

using formtest::PrintTo;

using KeyboardTest = FormTest;

TEST_F(KeyboardTest, FilterLetsThroughDigitsSignsBackspaceAndEnter)
{
    std::string passed;
    for (int code = 0; code < 256; ++code) {
        char key = static_cast<char>(code);
        form->KeyPressOnlyNumbers(key);
        if (key != 0) {
            EXPECT_EQ(key, static_cast<char>(code)); // left unchanged, never replaced
            passed += std::to_string(code) + ' ';
        }
    }
    EXPECT_EQ(passed, "8 13 43 45 48 49 50 51 52 53 54 55 56 57 ");
}

TEST_F(KeyboardTest, TypingKeepsOnlyWholeSignedNumbers)
{
    form->activated();
    type(form->Edit2, "4a5");
    EXPECT_EQ(form->Edit2->text(), "45");
    keys(".,");
    EXPECT_EQ(form->Edit2->text(), "45");
    type(form->Edit3, "4-5");
    EXPECT_EQ(form->Edit3->text(), "4-5");
    EXPECT_EQ(colesterolo, 4.0);
}

// Ctrl+V, Ctrl+X and Ctrl+Z come as the control characters 22, 24 and 26,
// Ctrl+Enter as a line feed: each field drops them, so the toolkit never
// pastes, cuts or undoes there, and the line feed does not move on.
TEST_F(KeyboardTest, ControlCharactersAreDroppedInEveryField)
{
    form->activated();
    for (auto* field : { form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6 }) {
        field->setText("45");
        desktop.focusOn(field->name(), true);
        for (char code : { 22, 24, 26, 10 }) {
            char key = code;
            EXPECT_FALSE(field->userTyped(key)) << field->name() << " key " << int(code);
            EXPECT_EQ(desktop.focus, field->name()) << "key " << int(code);
        }
        EXPECT_EQ(field->text(), "45");
    }
}

// Enter in a number field moves on like Tab and is not typed itself.
TEST_F(KeyboardTest, EnterInAFieldMovesOnAndIsDropped)
{
    form->activated();
    const std::pair<dovrina::form::Edit*, const char*> fields[]
        = { { form->Edit1, "Edit2" }, { form->Edit2, "Edit3" }, { form->Edit3, "Edit4" },
              { form->Edit4, "Edit5" }, { form->Edit5, "Edit6" }, { form->Edit6, "RadioButton1" } };
    for (const auto& [field, next] : fields) {
        desktop.focusOn(field->name(), true);
        char key = 13;
        EXPECT_FALSE(field->userTyped(key)) << field->name();
        EXPECT_EQ(desktop.focus, next);
    }
}

struct LimitRow {
    const char* field;
    const char* typed;
    const char* kept;
};

class LengthLimitTest : public FormTest, public ::testing::WithParamInterface<LimitRow>
{
};

TEST_P(LengthLimitTest, BindsTyping)
{
    const LimitRow& row = GetParam();
    auto* field = dynamic_cast<dovrina::form::Edit*>(form->component(row.field));
    ASSERT_NE(field, nullptr);
    type(field, row.typed);
    EXPECT_EQ(field->text(), row.kept);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, LengthLimitTest,
    ::testing::Values(LimitRow { "Edit1", "1234", "123" }, LimitRow { "Edit2", "1234", "123" },
        LimitRow { "Edit3", "1234", "123" }, LimitRow { "Edit4", "1234", "123" },
        LimitRow { "Edit5", "12345", "1234" }, LimitRow { "Edit6", "12345", "1234" }),
    [](const auto& info) { return std::string(info.param.field); });

// The report takes up to 3,000 UTF-16 units from the user; the program's own
// text is never cut by it.
TEST_F(KeyboardTest, ReportLimitBindsTheUserOnly)
{
    EXPECT_EQ(form->Memo1->maxLength(), 3000);
    const std::string longer(5000, 'r');
    form->Memo1->setText(longer);
    EXPECT_EQ(form->Memo1->text(), longer);
}

// The estimate is written whole past the LDL field's limit of 4, and the user
// can still shorten it; only typing is bound by the limit.
TEST_F(KeyboardTest, ProgramWrittenEstimateStaysEditable)
{
    form->Edit3->setText("180");
    form->Edit4->setText("50");
    form->Edit5->setText("11");
    ASSERT_EQ(form->Edit6->text(), "127.8");
    desktop.focusOn("Edit6", false); // clicked in, caret at the end
    keys("9");
    EXPECT_EQ(form->Edit6->text(), "127.8");
    keys("\b");
    EXPECT_EQ(form->Edit6->text(), "127.");
    EXPECT_EQ(ldl, 127.0);
    keys("\b");
    EXPECT_EQ(form->Edit6->text(), "127");
    keys("9");
    EXPECT_EQ(form->Edit6->text(), "1279");
}

struct WalkRow {
    const char* name;
    bool female;
};

class EnterWalkTest : public FormTest, public ::testing::WithParamInterface<WalkRow>
{
};

TEST_P(EnterWalkTest, FieldsThenBoxesStoppingAtIschaemicDisease)
{
    const bool female = GetParam().female;
    form->activated();
    if (female)
        form->RadioButton2->setChecked(true);
    ASSERT_EQ(desktop.focus, "Edit1");
    const char* sex = female ? "RadioButton2" : "RadioButton1";
    for (const char* next : { "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", sex, "CheckBox1", "CheckBox2",
             "CheckBox3", "CheckBox4" }) {
        keys("\r");
        EXPECT_EQ(desktop.focus, next);
    }
    // "card. isch." has no Enter of its own; Tab goes on to "calcola".
    keys("\r");
    EXPECT_EQ(desktop.focus, "CheckBox4");
    // Enter never changes a box.
    for (auto* box : { form->CheckBox1, form->CheckBox2, form->CheckBox3, form->CheckBox4 })
        EXPECT_FALSE(box->checked()) << box->name();
    EXPECT_EQ(form->RadioButton2->checked(), female);
    EXPECT_EQ(form->RadioButton1->checked(), !female);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, EnterWalkTest,
    ::testing::Values(WalkRow { "M_checked", false }, WalkRow { "F_checked", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, EnteredFieldHasItsTextSelected)
{
    form->activated();
    form->Edit2->setText("140");
    keys("\r");
    ASSERT_EQ(desktop.focus, "Edit2");
    EXPECT_TRUE(desktop.wholeSelected);
    keys("120");
    EXPECT_EQ(form->Edit2->text(), "120");
    EXPECT_EQ(sistolica, 120.0);
}

TEST_F(KeyboardTest, ShiftEnterGoesBack)
{
    form->activated();
    desktop.focusOn("Edit3", true);
    desktop.shift = true;
    keys("\r");
    EXPECT_EQ(desktop.focus, "Edit2");
    keys("\r\r");
    EXPECT_EQ(desktop.focus, "Memo1"); // from the age field it wraps
}

TEST_F(KeyboardTest, ShiftEnterOnABoxGoesBackToTheCheckedSexButton)
{
    form->activated();
    form->RadioButton2->setChecked(true);
    desktop.focusOn("CheckBox1", false);
    desktop.shift = true;
    keys("\r");
    EXPECT_EQ(desktop.focus, "RadioButton2");
    keys("\r");
    EXPECT_EQ(desktop.focus, "Edit6");
}

// One burst, as from a fast typist or a barcode reader: each key lands where
// the focus is when it comes, so Enter must have moved it before it returns.
TEST_F(KeyboardTest, KeysTypedRightAfterEnterReachTheNextField)
{
    form->activated();
    ASSERT_EQ(desktop.focus, "Edit1");
    keys("60\r140\r");
    EXPECT_EQ(form->Edit1->text(), "60");
    EXPECT_EQ(form->Edit2->text(), "140");
    EXPECT_EQ(desktop.focus, "Edit3");
    EXPECT_EQ(eta, 60.0);
    EXPECT_EQ(sistolica, 140.0);
}

TEST_F(KeyboardTest, SpaceOnABoxTogglesItAsAClickWould)
{
    form->activated();
    desktop.focusOn("CheckBox2", false);
    const int before = form->calcolaRuns;
    keys(" ");
    EXPECT_TRUE(form->CheckBox2->checked());
    EXPECT_TRUE(diabete);
    EXPECT_EQ(form->calcolaRuns, before + 1);
    keys(" ");
    EXPECT_FALSE(diabete);
}

// Enter with no control focused (the window inactive) cannot move anything:
// the key is still dropped and nothing is said.
TEST_F(KeyboardTest, EnterWithoutFocusFailsSilently)
{
    ASSERT_TRUE(desktop.focus.empty());
    char key = 13;
    EXPECT_FALSE(form->Edit1->userTyped(key));
    EXPECT_TRUE(desktop.focus.empty());
    EXPECT_TRUE(desktop.boxes.empty());
    key = 13;
    EXPECT_NO_THROW(form->CheckBox1->userTyped(key));
    EXPECT_TRUE(desktop.focus.empty());
}

TEST_F(KeyboardTest, KeyStrokeModuleReportsFailureByItsResult)
{
    EXPECT_FALSE(SendKeyStroke(VK_TAB)); // nothing has the focus
    desktop.focusOn("Edit4", true);
    EXPECT_FALSE(SendKeyStroke(VK_SNAPSHOT)); // a key it does not know
    EXPECT_EQ(desktop.focus, "Edit4");
    EXPECT_TRUE(SendKeyStroke(VK_TAB));
    EXPECT_EQ(desktop.focus, "Edit5"); // once, not twice: the key up moves nothing
    form.reset();
    EXPECT_FALSE(SendKeyStroke(VK_TAB)); // no window takes the keys
    EXPECT_EQ(desktop.focus, "Edit5");
}

} // namespace
