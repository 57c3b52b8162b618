// calcola and criteri on a filled state: the report as exact text, the marker.
#include "FormFixture.h"
#include "common/ReportTexts.h"

namespace {

using formtest::PrintTo;

using ReportTest = FormTest;

// Fields are filled by position: four numbers, then four flags. { 50, 140, 220, 45, true, true,
// false, false } is age 50, systolic 140, total cholesterol 220, HDL 45, a man who smokes, without
// diabetes or ivs. Two numbers swapped would still compile.
struct Patient {
    double eta, sistolica, colesterolo, hdl;
    bool maschio, fumo, diabete, ivs;
};

// Fills the state as the handlers would leave it, with triglycerides that
// allow the estimate, and LDL field text `ldlField`.
void fill(TForm1& w, const Patient& p, const std::string& ldlField, double trig = 150)
{
    // The text goes in before the variables: setText can run a field's change handler, and the
    // assignments below must have the last word on the state calcola reads.
    w.Edit6->setText(ldlField);
    eta = p.eta;
    sistolica = p.sistolica;
    colesterolo = p.colesterolo;
    hdl = p.hdl;
    trigliceridi = trig;
    maschio = p.maschio;
    fumo = p.fumo;
    diabete = p.diabete;
    ivs = p.ivs;
    // 150 allows the estimate, 400 and above do not. The flag is set here by hand, so it has to
    // agree with the value given.
    ldl_stimabile = trig < 400;
}

const Patient kManSmoker { 50, 140, 220, 45, true, true, false, false };

// five and ten are the percentages as printed, marker the expected left edge of Shape4. In the
// rows below the marker comes to about 3.76 times the ten-year figure, rounded: 23.41 gives 88,
// .69 gives 3 and .01 gives 0.
struct WorkedExample {
    const char* name;
    Patient patient;
    const char* five;
    const char* ten;
    std::string_view advice;
    int marker;
};

// Figures below one have no leading zero and drop a trailing one (.27, .9); the last row expects
// nothing at all after the five-year colon, not a 0.
const WorkedExample kWorkedExamples[] = {
    { "man_50_smoker", kManSmoker, "11.08", "23.41", kRule3, 88 },
    { "woman_60_diabetic", { 60, 150, 240, 50, false, false, true, false }, "15.44", "30.58", kRule3, 115 },
    { "man_32", { 32, 120, 180, 50, true, false, false, false }, ".27", ".9", kRule1, 3 },
    { "man_72", { 72, 120, 180, 50, true, false, false, false }, "9.43", "20.49", kRule2, 77 },
    { "woman_40", { 40, 110, 160, 70, false, false, false, false }, ".2", ".69", kRule1, 3 },
    { "man_65_all_factors", { 65, 160, 260, 38, true, true, true, true }, "53.63", "74.41", kRule3, 280 },
    { "woman_32_lowest", { 32, 90, 100, 100, false, false, false, false }, "", ".01", kRule1, 0 },
};

class WorkedExampleTest : public FormTest, public ::testing::WithParamInterface<WorkedExample>
{
};

TEST_P(WorkedExampleTest, ReportAndMarker)
{
    const WorkedExample& row = GetParam();
    const std::string expected = report({ std::string("Stima rischio CV a 5  anni : ") + row.five,
        std::string("Stima rischio CV a 10 anni: ") + row.ten, row.advice });
    // "nd" and an empty field both read as no LDL: no LDL line.
    for (const char* ldlField : { "nd", "" }) {
        SCOPED_TRACE(std::string("LDL field '") + ldlField + "'");
        restart();
        fill(*form, row.patient, ldlField);
        form->calcola();
        EXPECT_EQ(form->Memo1->text(), expected);
        // The control's text and what the desktop was last shown are kept apart, so both are
        // compared: a report set but not passed on would fail here.
        EXPECT_EQ(desktop.memo("Memo1").shown.back(), expected);
        EXPECT_EQ(form->Shape4->left(), row.marker);
        EXPECT_EQ(desktop.shape("Shape4").lefts.back(), row.marker);
        EXPECT_EQ(
            desktop.shape("Shape4").descriptions.back(), std::string("rischio a 10 anni: ") + row.ten + " %");
        EXPECT_EQ(ldl, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Report, WorkedExampleTest, ::testing::ValuesIn(kWorkedExamples),
    [](const auto& info) { return std::string(info.param.name); });

struct LdlLineRow {
    const char* name;
    const char* symbol;
    const char* field;
    const char* line;
    double ldlRead;
};

class LdlLineTest : public FormTest, public ::testing::WithParamInterface<LdlLineRow>
{
};

TEST_P(LdlLineTest, ComesFromTheField)
{
    const LdlLineRow& row = GetParam();
    // The symbol has to be in place before the field is read: with a comma, 144,4 reads as 144.4
    // and is printed with the comma again.
    desktop.symbol = row.symbol;
    fill(*form, kManSmoker, row.field);
    form->calcola();
    EXPECT_EQ(ldl, row.ldlRead);
    // Indexes 0 and 1 are the two risk lines, so the LDL line is at 2. On a report of two lines
    // at() throws, which fails the test.
    EXPECT_EQ(lines(form->Memo1->text()).at(2), row.line);
}

INSTANTIATE_TEST_SUITE_P(Report, LdlLineTest,
    ::testing::Values(LdlLineRow { "whole", ".", "145", "stima valore colesterolo LDL : 145", 145.0 },
        LdlLineRow { "decimal", ".", "144.4", "stima valore colesterolo LDL : 144.4", 144.4 },
        LdlLineRow { "comma_symbol", ",", "144,4", "stima valore colesterolo LDL : 144,4", 144.4 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportTest, PercentagesUseTheRegionalSymbol)
{
    desktop.symbol = ",";
    fill(*form, kManSmoker, "nd");
    form->calcola();
    // Only the start is compared, because the advice follows the two risk lines.
    EXPECT_TRUE(form->Memo1->text().starts_with(
        report({ "Stima rischio CV a 5  anni : 11,08", "Stima rischio CV a 10 anni: 23,41" })))
        << form->Memo1->text();
    EXPECT_EQ(form->Shape4->description(), "rischio a 10 anni: 23,41 %");
}

struct AdviceRow {
    const char* name;
    Patient patient;
    bool ischaemic;
    const char* ldlField;
    std::vector<std::string_view> tail; // the report's lines after the two risk lines
};

const Patient kLow { 32, 120, 180, 50, true, false, false, false }; // risk .9, total 180
const Patient kLowHighTotal { 40, 120, 200, 50, true, false, false, false }; // risk below 20, total 200
constexpr std::string_view kLdl120 = "stima valore colesterolo LDL : 120";

class AdviceTest : public FormTest, public ::testing::WithParamInterface<AdviceRow>
{
};

TEST_P(AdviceTest, Shape)
{
    const AdviceRow& row = GetParam();
    fill(*form, row.patient, row.ldlField);
    // Patient has no flag for ischaemic disease, so it is set apart from fill, and before calcola
    // reads it.
    card_isch = row.ischaemic;
    form->calcola();
    std::vector<std::string> all = lines(form->Memo1->text());
    // Erasing two lines from a shorter report would run past its end, so the test stops here
    // first.
    ASSERT_GE(all.size(), 2u);
    all.erase(all.begin(), all.begin() + 2);
    EXPECT_EQ(all, std::vector<std::string>(row.tail.begin(), row.tail.end()));
}

// The empty string in a tail is the base advice's line: it stays, blank, when no base advice
// applies, and further advice comes after it. With ischaemic disease an LDL of 120 expects kRule4
// and one of 131 kRule5.
INSTANTIATE_TEST_SUITE_P(Report, AdviceTest,
    ::testing::Values(AdviceRow { "base_only", kLow, false, "120", { kLdl120, kRule1 } },
        AdviceRow { "base_and_further", kLow, true, "120", { kLdl120, kRule1, kRule4 } },
        AdviceRow { "further_only", kLowHighTotal, true, "120", { kLdl120, "", kRule4 } },
        AdviceRow {
            "rule_5", kLowHighTotal, true, "131", { "stima valore colesterolo LDL : 131", "", kRule5 } },
        AdviceRow { "nothing_leaves_an_empty_last_line", kLowHighTotal, false, "120", { kLdl120, "" } },
        // "nd" reads as 0: no LDL line and no further advice, whatever the estimate would be.
        AdviceRow { "nd_with_ischaemic_disease", kLowHighTotal, true, "nd", { "" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportTest, WarningWhenNoEstimateAndNoTypedLdl)
{
    // 500 is past the limit of 400, so fill leaves ldl_stimabile false, and "nd" gives no typed
    // value either: neither source of LDL is left.
    fill(*form, kManSmoker, "nd", 500);
    form->calcola();
    EXPECT_EQ(form->Memo1->text(),
        report(
            { "Stima rischio CV a 5  anni : 11.08", "Stima rischio CV a 10 anni: 23.41", kRule3, kWarning }));
    EXPECT_FALSE(ldl_immesso);

    // A typed LDL under the same triglycerides: no LDL line, no warning.
    form->Edit6->setText("160");
    form->calcola();
    EXPECT_TRUE(ldl_immesso);
    EXPECT_EQ(form->Memo1->text(),
        report({ "Stima rischio CV a 5  anni : 11.08", "Stima rischio CV a 10 anni: 23.41", kRule3 }));
}

class InputTestBoundsTest : public FormTest, public ::testing::WithParamInterface<std::pair<double, bool>>
{
};

TEST_P(InputTestBoundsTest, AgeDecidesWhetherThereIsAReport)
{
    const auto [age, reported] = GetParam();
    fill(*form, { age, 120, 180, 50, true, false, false, false }, "nd");
    // Old text in the report shows that a refused age empties it; a report that was empty from the
    // start would prove nothing.
    form->Memo1->setText("vecchio referto");
    form->calcola();
    EXPECT_EQ(!form->Memo1->text().empty(), reported) << form->Memo1->text();
}

// Both ends, 32 and 72, are accepted. The halves rule out a test on a whole number: 31.5 rounded
// would pass as 32, and 72.5 cut short would pass as 72.
INSTANTIATE_TEST_SUITE_P(Report, InputTestBoundsTest,
    ::testing::Values(std::pair(32.0, true), std::pair(72.0, true), std::pair(31.0, false),
        std::pair(73.0, false), std::pair(31.5, false), std::pair(72.5, false)));

TEST_F(ReportTest, FailedInputTestKeepsMarkerAndRisk)
{
    fill(*form, kManSmoker, "nd");
    form->calcola();
    // A good run has to come first, or there would be no marker and risk to keep.
    ASSERT_EQ(form->Shape4->left(), 88);
    const double risk = rischio10;
    // Counting the moves also catches a marker that is set again to the same 88, which its
    // position alone would not show.
    const std::size_t moves = desktop.shape("Shape4").lefts.size();

    // One value at a time is zeroed through its address and put back afterwards, so each round
    // fails for a single reason.
    for (double* value : { &sistolica, &colesterolo, &hdl, &trigliceridi }) {
        const double kept = *value;
        *value = 0;
        form->calcola();
        EXPECT_EQ(form->Memo1->text(), "");
        EXPECT_EQ(desktop.memo("Memo1").shown.back(), "");
        EXPECT_EQ(form->Shape4->left(), 88);
        EXPECT_EQ(rischio10, risk);
        *value = kept;
    }
    EXPECT_EQ(desktop.shape("Shape4").lefts.size(), moves);
}

} // namespace
