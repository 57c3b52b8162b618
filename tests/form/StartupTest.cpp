// The window from its creation: the start state, the first activation only,
// the regional symbol as the desktop has it now.
#include "FormFixture.h"

#include "form/Layout.h"

namespace {

using StartupTest = FormTest;

TEST_F(StartupTest, StateRightAfterStart)
{
    EXPECT_EQ(acapo, "\r\n");
    EXPECT_TRUE(form->RadioButton1->checked());
    EXPECT_FALSE(form->RadioButton2->checked());
    EXPECT_TRUE(maschio);
    for (double value : { eta, sistolica, colesterolo, hdl, trigliceridi, ldl, rischio10 })
        EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(fumo || diabete || ivs || card_isch || ldl_stimabile || ldl_immesso);
    EXPECT_EQ(form->Shape4->left(), 8);
    for (auto* edit : { form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6 })
        EXPECT_EQ(edit->text(), "") << edit->name();
    // The peers, attached after creation, show what the controls hold.
    EXPECT_TRUE(desktop.check("RadioButton1").showsChecked());
    EXPECT_FALSE(desktop.check("RadioButton2").showsChecked());
    EXPECT_EQ(desktop.shape("Shape4").lefts, std::vector<int> { 8 });
    EXPECT_TRUE(desktop.focus.empty());
    EXPECT_TRUE(desktop.boxes.empty());
}

// The report is designed with the text "Memo1"; FormCreate's cascade (M
// checked, an empty report from the failed input test) replaces it.
TEST_F(StartupTest, DesignedReportTextIsReplacedAtCreation)
{
    ASSERT_EQ(dovrina::form::layout::find("Memo1")->caption, "Memo1");
    EXPECT_EQ(form->Memo1->text(), "");
    EXPECT_EQ(desktop.memo("Memo1").shown, std::vector<std::string> { "" });
}

TEST_F(StartupTest, FirstActivationFocusesTheAgeAndEmptiesTheReport)
{
    form->Memo1->setText("referto");
    form->activated();
    EXPECT_EQ(desktop.focus, "Edit1");
    EXPECT_TRUE(desktop.wholeSelected);
    EXPECT_EQ(form->Memo1->text(), "");
    EXPECT_EQ(desktop.memo("Memo1").shown.back(), "");
}

// Toolkits report every activation, also on return from a message box: a
// second FormActivate would wipe the report and move the focus.
TEST_F(StartupTest, ActivationRunsOnlyOnce)
{
    form->activated();
    form->Memo1->setText("referto");
    desktop.focusOn("CheckBox1", false);

    form->activated();
    EXPECT_EQ(form->Memo1->text(), "referto");
    EXPECT_EQ(desktop.focus, "CheckBox1");

    desktop.focusOn("CheckBox2", false);
    form->Dovrina1->userClicked();
    ASSERT_EQ(desktop.boxes.size(), 1u);
    form->activated();
    EXPECT_EQ(form->Memo1->text(), "referto");
    EXPECT_EQ(desktop.focus, "CheckBox2");
}

TEST_F(StartupTest, RegionalSymbolIsReadAgainWhenTheSettingsChange)
{
    form->Edit2->setText("100");
    EXPECT_EQ(form->Label2->caption(), "13.34");
    desktop.symbol = ",";
    form->Edit2->setText("120");
    form->Edit2->setText("100");
    EXPECT_EQ(form->Label2->caption(), "13,34");
    EXPECT_EQ(desktop.label("Label2").shown.back(), "13,34");
}

} // namespace
