// Recalculation while the user types: the handlers, the LDL field estimate and
// the order in which they nest.
#include "FormFixture.h"
#include "common/ReportTexts.h"

#include <algorithm>
#include <array>

namespace {

using formtest::PrintTo;

using LiveTest = FormTest;

void lipids(TForm1& w, const char* total, const char* hdlValue, const char* trig)
{
    w.Edit3->setText(total);
    w.Edit4->setText(hdlValue);
    w.Edit5->setText(trig);
}

// A complete patient written from code: man 50, smoker, 140 mmHg.
void patient(TForm1& w, const char* trig = "150")
{
    w.Edit1->setText("50");
    w.Edit2->setText("140");
    w.CheckBox1->setChecked(true);
    lipids(w, "220", "45", trig);
}

bool contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

struct EstimateRow {
    const char* name;
    const char* total;
    const char* hdl;
    const char* trig;
    const char* field;
    double ldlAfter;
    const char* label;
};

class LdlFieldEstimateTest : public FormTest, public ::testing::WithParamInterface<EstimateRow>
{
};

TEST_P(LdlFieldEstimateTest, WrittenIntoTheFieldAndItsLabel)
{
    const EstimateRow& row = GetParam();
    lipids(*form, row.total, row.hdl, row.trig);
    EXPECT_EQ(form->Edit6->text(), row.field);
    EXPECT_EQ(desktop.edit("Edit6").shown.back(), row.field);
    EXPECT_EQ(ldl, row.ldlAfter);
    EXPECT_EQ(form->Label8->caption(), row.label);
}

INSTANTIATE_TEST_SUITE_P(Live, LdlFieldEstimateTest,
    ::testing::Values(EstimateRow { "estimate", "250", "40", "399", "130.2", 130.2, "3.4" },
        EstimateRow { "triglycerides_400", "250", "40", "400", "nd", 0.0, "" },
        EstimateRow { "exactly_0", "100", "60", "200", "nd", 0.0, "" },
        EstimateRow { "shown_whole_past_the_limit", "300", "30", "1", "269.8", 269.8, "7" },
        EstimateRow { "whole_number", "220", "45", "150", "145", 145.0, "3.7" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveTest, LipidHandlersPassOverNonPositiveValues)
{
    lipids(*form, "250", "40", "399");
    ASSERT_EQ(form->Edit6->text(), "130.2");

    // Without a total cholesterol the estimate keeps its old contents.
    form->Edit3->setText("");
    EXPECT_EQ(colesterolo, 0.0);
    EXPECT_EQ(form->Label3->caption(), "");
    EXPECT_EQ(desktop.label("Label3").shown.back(), "");
    form->Edit4->setText("50");
    EXPECT_EQ(form->Edit6->text(), "130.2");
    EXPECT_EQ(form->Label8->caption(), "3.4");
}

TEST_F(LiveTest, UnchangedNdKeepsTheComputedNegativeEstimate)
{
    lipids(*form, "150", "100", "300");
    ASSERT_EQ(form->Edit6->text(), "nd");
    form->Edit4->setText("120");
    EXPECT_EQ(form->Edit6->text(), "nd");
    EXPECT_EQ(ldl, -30.0); // no age yet, so calcola never read the field back
    EXPECT_EQ(form->Label8->caption(), "-.8");
}

TEST_F(LiveTest, TypedLdlUnderHighTriglycerides)
{
    patient(*form, "500");
    ASSERT_EQ(form->Edit6->text(), "nd");
    EXPECT_FALSE(ldl_stimabile);

    const int before = form->calcolaRuns;
    type(form->Edit6, "130");
    EXPECT_EQ(form->Edit6->text(), "130");
    EXPECT_EQ(ldl, 130.0);
    EXPECT_EQ(form->Label8->caption(), "3.36");
    EXPECT_EQ(form->calcolaRuns - before, 3); // one run per keystroke: "1", "13", "130"
    EXPECT_FALSE(contains(form->Memo1->text(), "LDL :")) << form->Memo1->text();

    // Any lipid change replaces the typed value.
    form->Edit3->setText("230");
    EXPECT_EQ(form->Edit6->text(), "nd");
    EXPECT_EQ(desktop.edit("Edit6").shown.back(), "nd");
}

TEST_F(LiveTest, LipidDigitRunsCalcolaTwiceWithTheSameReport)
{
    patient(*form);
    form->calcola();
    const std::string single = form->Memo1->text();

    int before = form->calcolaRuns;
    form->Edit3->setText("221"); // estimate 145 -> 146
    EXPECT_EQ(form->calcolaRuns - before, 2);
    EXPECT_NE(form->Memo1->text(), single);
    const std::string twice = form->Memo1->text();
    form->calcola();
    EXPECT_EQ(form->Memo1->text(), twice);

    // With "nd" already in the field the write changes nothing: one run.
    form->Edit5->setText("450");
    ASSERT_EQ(form->Edit6->text(), "nd");
    before = form->calcolaRuns;
    form->Edit3->setText("230");
    EXPECT_EQ(form->calcolaRuns - before, 1);
}

// Edit3 -> calcola_ldl -> Edit6 -> Edit6Change -> calcola -> criteri, all
// inside the one write, and Edit3's own calcola after it.
TEST_F(LiveTest, NestedHandlersRunInsideTheWriteInOrder)
{
    patient(*form);
    const std::size_t shownBefore = desktop.memo("Memo1").shown.size();
    const int before = form->calcolaRuns;
    form->Edit3->setText("221");
    EXPECT_EQ(form->calcolaRuns - before, 2);
    // Edit6 is written first: no report shown during the write has the old estimate.
    const std::vector<std::string>& shown = desktop.memo("Memo1").shown;
    const std::vector<std::string> during(
        shown.begin() + static_cast<std::ptrdiff_t>(shownBefore), shown.end());
    EXPECT_TRUE(
        std::ranges::any_of(during, [](const std::string& text) { return contains(text, "LDL : 146"); }));
    EXPECT_TRUE(
        std::ranges::none_of(during, [](const std::string& text) { return contains(text, "LDL : 145"); }));
    // Label8 ends with calcola_ldl's one-decimal caption, written after the cascade.
    EXPECT_EQ(form->Label8->caption(), "3.8");
    const std::vector<std::string>& label8 = desktop.label("Label8").shown;
    ASSERT_GE(label8.size(), 2u);
    EXPECT_EQ(label8[label8.size() - 2], "3.78"); // Edit6Change's, inside the write
}

TEST_F(LiveTest, AgeBoundsOfTheLiveHandler)
{
    form->activated();
    patient(*form);
    form->Edit1->setText("60");
    const std::string at60 = form->Memo1->text();
    ASSERT_FALSE(at60.empty());

    // A third digit or a sign: stored, nothing recalculated...
    for (const char* text : { "600", "-60" }) {
        form->Edit1->setText(text);
        EXPECT_EQ(form->Memo1->text(), at60) << text;
    }
    EXPECT_EQ(eta, -60.0);
    // ...until another handler recalculates.
    form->CheckBox2->setChecked(true);
    EXPECT_EQ(form->Memo1->text(), "");

    form->Edit1->setText("72");
    const std::string at72 = form->Memo1->text();
    EXPECT_FALSE(at72.empty());
    form->Edit1->setText("73");
    EXPECT_EQ(form->Memo1->text(), at72);
    const int before = form->calcolaRuns;
    form->Edit1->setText("8");
    EXPECT_EQ(form->calcolaRuns - before, 1);
    EXPECT_EQ(form->Memo1->text(), "");
}

TEST_F(LiveTest, EmptiedPressureLeavesTheReportUntilTheNextRecalculation)
{
    patient(*form);
    const std::string full = form->Memo1->text();
    ASSERT_FALSE(full.empty());
    type(form->Edit2, "\b");
    EXPECT_EQ(form->Edit2->text(), "");
    EXPECT_EQ(sistolica, 0.0);
    EXPECT_EQ(form->Label2->caption(), "");
    EXPECT_EQ(form->Memo1->text(), full);
    form->CheckBox3->setChecked(true);
    EXPECT_EQ(form->Memo1->text(), "");
}

TEST_F(LiveTest, TriglycerideThresholdOfTheEstimate)
{
    lipids(*form, "250", "40", "399");
    EXPECT_TRUE(ldl_stimabile);
    form->Edit5->setText("400");
    EXPECT_FALSE(ldl_stimabile);
    EXPECT_EQ(form->Label5->caption(), "4.52");
    EXPECT_EQ(form->Edit6->text(), "nd");
    // An emptied field leaves the flag as it was.
    form->Edit5->setText("");
    EXPECT_FALSE(ldl_stimabile);
}

TEST_F(LiveTest, ClickingTheCheckedSexButtonRunsNothing)
{
    form->activated();
    const int before = form->calcolaRuns;
    click(form->RadioButton1);
    EXPECT_EQ(form->calcolaRuns, before);
    click(form->RadioButton2);
    EXPECT_EQ(form->calcolaRuns, before + 1);
    EXPECT_FALSE(maschio);
    EXPECT_FALSE(desktop.check("RadioButton1").showsChecked());
    click(form->RadioButton1);
    EXPECT_EQ(form->calcolaRuns, before + 2);
    EXPECT_TRUE(maschio);
    EXPECT_FALSE(desktop.check("RadioButton2").showsChecked());
}

TEST_F(LiveTest, TypedLdlOnlyCountsForTheCurrentValues)
{
    patient(*form, "450");
    type(form->Edit6, "160");
    EXPECT_TRUE(ldl_immesso);
    // Two risk lines and the advice: no LDL line, no warning.
    EXPECT_EQ(lines(form->Memo1->text()).size(), 3u) << form->Memo1->text();
    EXPECT_FALSE(contains(form->Memo1->text(), kWarning));

    form->Edit5->setText("150");
    EXPECT_EQ(form->Edit6->text(), "145");
    EXPECT_EQ(lines(form->Memo1->text()).at(2), "stima valore colesterolo LDL : 145");

    // A new patient after a reset with triglycerides 500 and "nd": the warning again.
    form->Button2->press();
    patient(*form, "500");
    EXPECT_EQ(form->Edit6->text(), "nd");
    EXPECT_EQ(lines(form->Memo1->text()).back(), kWarning);
}

struct SymbolRow {
    const char* name;
    const char* symbol;
    const char* field;
    const char* label;
};

class CommaEstimateTest : public FormTest, public ::testing::WithParamInterface<SymbolRow>
{
};

TEST_P(CommaEstimateTest, ReadsBackWhole)
{
    const SymbolRow& row = GetParam();
    desktop.symbol = row.symbol;
    form->Edit1->setText("50");
    form->Edit2->setText("140");
    lipids(*form, "213", "45", "87");
    EXPECT_EQ(form->Edit6->text(), row.field);
    EXPECT_EQ(ldl, 150.6);
    EXPECT_EQ(lines(form->Memo1->text()).at(2), std::string("stima valore colesterolo LDL : ") + row.field);
    EXPECT_EQ(form->Label8->caption(), row.label);
}

INSTANTIATE_TEST_SUITE_P(Live, CommaEstimateTest,
    ::testing::Values(SymbolRow { "point", ".", "150.6", "3.9" }, SymbolRow { "comma", ",", "150,6", "3,9" }),
    [](const auto& info) { return std::string(info.param.name); });

struct TypedExample {
    const char* name;
    std::array<const char*, 5> fields; // age, pressure, total, HDL, triglycerides
    bool female;
    std::array<bool, 3> factors; // fumo, diabete, IVS
    const char* five;
    const char* ten;
    const char* ldlLine; // nullptr: no LDL line
    std::string_view advice;
    int marker;
};

class TypedExampleTest : public FormTest, public ::testing::WithParamInterface<TypedExample>
{
};

// Typed key by key and walked with Enter, as a user does, then the same
// patient written from code: the same report either way.
TEST_P(TypedExampleTest, SameReportAsFromCode)
{
    const TypedExample& row = GetParam();
    form->activated();
    if (row.female)
        click(form->RadioButton2);
    std::string typed;
    for (const char* field : row.fields)
        typed += std::string(field) + "\r";
    typed += "\r"; // past the LDL field, which holds the estimate, to the checked sex button
    type(form->Edit1, typed);
    ASSERT_EQ(desktop.focus, row.female ? "RadioButton2" : "RadioButton1");
    keys("\r");
    for (bool factor : row.factors)
        keys(factor ? " \r" : "\r"); // Space ticks the box, Enter moves on
    ASSERT_EQ(desktop.focus, "CheckBox4");

    std::string expected = report({ "Stima rischio CV a 5  anni : " + std::string(row.five),
        "Stima rischio CV a 10 anni: " + std::string(row.ten) });
    if (row.ldlLine)
        expected += "\r\nstima valore colesterolo LDL : " + std::string(row.ldlLine);
    expected += "\r\n" + std::string(row.advice);
    EXPECT_EQ(form->Memo1->text(), expected);
    EXPECT_EQ(form->Shape4->left(), row.marker);
    const std::string typedReport = form->Memo1->text();
    const std::string typedLabel2 = form->Label2->caption();

    restart();
    if (row.female)
        form->RadioButton2->setChecked(true);
    form->CheckBox1->setChecked(row.factors[0]);
    form->CheckBox2->setChecked(row.factors[1]);
    form->CheckBox3->setChecked(row.factors[2]);
    dovrina::form::Edit* const written[]
        = { form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5 };
    for (std::size_t i = 0; i < row.fields.size(); ++i)
        written[i]->setText(row.fields[i]);
    // (Label8 may differ: typed key by key, the last estimate's label can stay.)
    EXPECT_EQ(form->Memo1->text(), typedReport);
    EXPECT_EQ(form->Label2->caption(), typedLabel2);
    EXPECT_EQ(form->Shape4->left(), row.marker);
}

INSTANTIATE_TEST_SUITE_P(Live, TypedExampleTest,
    ::testing::Values(TypedExample { "man_50_smoker", { "50", "140", "220", "45", "150" }, false,
                          { true, false, false }, "11.08", "23.41", "145", kRule3, 88 },
        TypedExample { "woman_60_diabetic", { "60", "150", "240", "50", "150" }, true, { false, true, false },
            "15.44", "30.58", "160", kRule3, 115 },
        TypedExample { "man_32", { "32", "120", "180", "50", "150" }, false, { false, false, false }, ".27",
            ".9", "100", kRule1, 3 },
        TypedExample { "man_72", { "72", "120", "180", "50", "150" }, false, { false, false, false }, "9.43",
            "20.49", "100", kRule2, 77 },
        TypedExample { "woman_40", { "40", "110", "160", "70", "150" }, true, { false, false, false }, ".2",
            ".69", "60", kRule1, 3 },
        TypedExample { "man_65_all_factors", { "65", "160", "260", "38", "150" }, false, { true, true, true },
            "53.63", "74.41", "192", kRule3, 280 },
        TypedExample { "woman_32_lowest", { "32", "90", "100", "100", "150" }, true, { false, false, false },
            "", ".01", nullptr, kRule1, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
