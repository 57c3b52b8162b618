// "calcola" with its checks, "azzera", "copia", closing and the notice.
#include "FormFixture.h"

#include <array>

namespace {

using formtest::PrintTo;

using CommandsTest = FormTest;

constexpr std::string_view kCaption = "Errore in fase input";
constexpr std::string_view kAge = "valore età non indicato o fuori range: 32 - 72";
constexpr std::string_view kPressure = "valore sistolica non indicato o anomalo";
constexpr std::string_view kTotal = "valore colesterolo non indicato o anomalo";
constexpr std::string_view kHdl = "valore HDL non indicato o anomalo";
constexpr std::string_view kTriglycerides = "valore trigliceridi non indicato o anomalo";

void fillValid(TForm1& w)
{
    w.Edit1->setText("50");
    w.Edit2->setText("140");
    w.Edit3->setText("220");
    w.Edit4->setText("45");
    w.Edit5->setText("150");
}

std::array<dovrina::form::Edit*, 5> numberFields(TForm1& w)
{
    return { w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5 };
}

struct CheckRow {
    const char* name;
    int field; // 1..5
    const char* text;
    std::string_view message; // empty: accepted
};

class CheckBoundsTest : public FormTest, public ::testing::WithParamInterface<CheckRow>
{
};

TEST_P(CheckBoundsTest, AtAndPastTheBound)
{
    const CheckRow& row = GetParam();
    form->activated();
    fillValid(*form);
    dovrina::form::Edit* field = numberFields(*form)[row.field - 1];
    field->setText(row.text);
    form->Memo1->setText("referto precedente");
    desktop.focusOn("Button1", false); // the user clicked "calcola"
    form->Button1->userClicked();
    if (row.message.empty()) {
        EXPECT_TRUE(desktop.boxes.empty());
        EXPECT_TRUE(form->Memo1->text().starts_with("Stima rischio CV a 5  anni : ")) << form->Memo1->text();
        EXPECT_EQ(desktop.focus, "Memo1");
    } else {
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0].text, row.message);
        EXPECT_EQ(desktop.boxes[0].caption, kCaption);
        EXPECT_EQ(form->Memo1->text(), "referto precedente");
        EXPECT_EQ(desktop.focus, field->name());
        EXPECT_TRUE(desktop.wholeSelected);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CheckBoundsTest,
    ::testing::Values(CheckRow { "age_empty", 1, "", kAge }, CheckRow { "age_31", 1, "31", kAge },
        CheckRow { "age_32", 1, "32", {} }, CheckRow { "age_72", 1, "72", {} },
        CheckRow { "age_73", 1, "73", kAge }, CheckRow { "pressure_300", 2, "300", {} },
        CheckRow { "pressure_301", 2, "301", kPressure }, CheckRow { "pressure_minus_5", 2, "-5", kPressure },
        CheckRow { "pressure_nd", 2, "nd", kPressure }, CheckRow { "total_500", 3, "500", {} },
        CheckRow { "total_501", 3, "501", kTotal }, CheckRow { "HDL_equal_to_total", 4, "220", {} },
        CheckRow { "HDL_above_total", 4, "221", kHdl }, CheckRow { "HDL_0", 4, "0", kHdl },
        CheckRow { "triglycerides_1200", 5, "1200", {} },
        CheckRow { "triglycerides_1201", 5, "1201", kTriglycerides }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, FirstBadValueOnlyAndItStaysStored)
{
    form->Edit1->setText("80");
    form->Edit2->setText("350"); // the live report is made with 350...
    form->Button1->press();
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, kAge);
    EXPECT_EQ(eta, 80.0);

    fillValid(*form);
    form->Edit2->setText("350");
    const std::string live = form->Memo1->text();
    ASSERT_FALSE(live.empty());
    form->Button1->press(); // ...and stays after the systolic message
    ASSERT_EQ(desktop.boxes.size(), 2u);
    EXPECT_EQ(desktop.boxes.back().text, kPressure);
    EXPECT_EQ(sistolica, 350.0);
    EXPECT_EQ(form->Memo1->text(), live);
}

TEST_F(CommandsTest, PassedChecksRewriteTheirLabelsAndRefreshTheFlags)
{
    fillValid(*form);
    form->Edit5->setText("400");
    form->Label2->setCaption("");
    fumo = true; // out of step with its box until the click
    form->Button1->press();
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(form->Label2->caption(), "18.67");
    EXPECT_EQ(desktop.label("Label2").shown.back(), "18.67");
    EXPECT_FALSE(fumo);
    EXPECT_FALSE(ldl_stimabile);
    EXPECT_TRUE(form->Memo1->text().ends_with("Attenzione: stima del colesterolo LDL non attendibile"))
        << form->Memo1->text();
}

TEST_F(CommandsTest, F5IsTheCalculationWithItsBoxes)
{
    form->activated();
    desktop.focusOn("CheckBox2", false);
    form->calcola1->userClicked();
    EXPECT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.focus, "Edit1");
    fillValid(*form);
    form->calcola1->userClicked();
    EXPECT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.focus, "Memo1");
}

// "azzera" by its button or by F8.
class ResetTest : public FormTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ResetTest, FromAFullForm)
{
    form->activated();
    fillValid(*form);
    form->Edit6->setText("130");
    form->RadioButton2->setChecked(true);
    for (auto* box : { form->CheckBox1, form->CheckBox2, form->CheckBox3, form->CheckBox4 })
        box->setChecked(true);
    const int marker = form->Shape4->left();
    const double risk = rischio10;
    ASSERT_FALSE(form->Memo1->text().empty());
    desktop.focusOn("Button3", false);

    if (GetParam())
        form->azzera1->userClicked();
    else
        form->Button2->userClicked();

    for (auto* edit : { form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6 }) {
        EXPECT_EQ(edit->text(), "") << edit->name();
        EXPECT_EQ(desktop.edit(edit->name()).shown.back(), "") << edit->name();
    }
    for (auto* label : { form->Label2, form->Label3, form->Label4, form->Label5, form->Label8 }) {
        EXPECT_EQ(label->caption(), "") << label->name();
        EXPECT_EQ(desktop.label(label->name()).shown.back(), "") << label->name();
    }
    EXPECT_EQ(form->Memo1->text(), "");
    EXPECT_EQ(desktop.memo("Memo1").shown.back(), "");
    for (double value : { eta, sistolica, colesterolo, hdl, trigliceridi, ldl })
        EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(fumo || diabete || ivs);
    for (auto* box : { form->CheckBox1, form->CheckBox2, form->CheckBox3 })
        EXPECT_FALSE(desktop.check(box->name()).showsChecked()) << box->name();
    EXPECT_TRUE(form->RadioButton1->checked());
    EXPECT_TRUE(desktop.check("RadioButton1").showsChecked());
    EXPECT_FALSE(desktop.check("RadioButton2").showsChecked());
    EXPECT_TRUE(maschio);
    // Left alone: "card. isch.", the last risk and the marker.
    EXPECT_TRUE(form->CheckBox4->checked());
    EXPECT_TRUE(card_isch);
    EXPECT_EQ(rischio10, risk);
    EXPECT_EQ(form->Shape4->left(), marker);
    EXPECT_EQ(desktop.focus, "Edit1");
}

INSTANTIATE_TEST_SUITE_P(Commands, ResetTest, ::testing::Bool(),
    [](const auto& info) { return info.param ? std::string("menu") : std::string("button"); });

TEST_F(CommandsTest, ResetOfAnEmptyFormRunsNoHandler)
{
    form->activated();
    form->Memo1->setText("testo");
    desktop.focusOn("Button2", false);
    const int before = form->calcolaRuns;
    form->azzera1->userClicked();
    EXPECT_EQ(form->calcolaRuns, before);
    EXPECT_EQ(form->Memo1->text(), "");
    EXPECT_EQ(desktop.focus, "Edit1");
    EXPECT_TRUE(form->RadioButton1->checked());
}

class CopyTest : public FormTest, public ::testing::WithParamInterface<bool>
{
protected:
    void copy()
    {
        if (GetParam())
            form->copia1->userClicked(); // Ctrl+C
        else
            form->Button3->userClicked();
    }
};

TEST_P(CopyTest, PutsTheWholeReportWithCrLf)
{
    form->activated();
    desktop.clipboard = "prima";
    copy(); // empty report: the clipboard keeps its contents
    EXPECT_EQ(desktop.clipboard, "prima");
    EXPECT_EQ(desktop.copies, 0);
    EXPECT_EQ(desktop.memo("Memo1").selectAlls, 0);

    fillValid(*form);
    desktop.focusOn("Edit3", true); // a selection in a field must not be what is copied
    copy();
    EXPECT_EQ(desktop.copies, 1);
    EXPECT_EQ(desktop.clipboard, form->Memo1->text());
    EXPECT_EQ(lines(desktop.clipboard).size(), 4u) << desktop.clipboard;
    EXPECT_TRUE(desktop.clipboard.starts_with("Stima rischio CV a 5  anni : "));
    EXPECT_EQ(desktop.memo("Memo1").selectAlls, 1);
}

INSTANTIATE_TEST_SUITE_P(Commands, CopyTest, ::testing::Bool(),
    [](const auto& info) { return info.param ? std::string("menu") : std::string("button"); });

TEST_F(CommandsTest, CopyTakesTheReportAsTheUserEditedIt)
{
    fillValid(*form);
    form->Memo1->userChanged("riga 1\r\nriga 2");
    form->Button3->userClicked();
    EXPECT_EQ(desktop.clipboard, "riga 1\r\nriga 2");
}

TEST_F(CommandsTest, ClosingFromButtonAndMenu)
{
    form->Button4->userClicked();
    EXPECT_EQ(desktop.closes, 1);
    form->Esci1->userClicked(); // F12
    EXPECT_EQ(desktop.closes, 2);
    EXPECT_TRUE(desktop.boxes.empty());
}

// Counted as the Windows-1252 text it stands for: one byte a character.
std::size_t windows1252Size(const std::string& utf8)
{
    std::size_t size = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        // Only ASCII and two-byte Latin-1 letters here.
        EXPECT_TRUE(byte < 0x80 || byte == 0xC3) << "byte " << int(byte) << " at " << i;
        ++size;
    }
    return size;
}

TEST_F(CommandsTest, NoticeText)
{
    form->activated();
    form->Dovrina1->userClicked(); // F1
    ASSERT_EQ(desktop.boxes.size(), 1u);
    const std::string& text = desktop.boxes[0].text;
    EXPECT_EQ(desktop.boxes[0].caption, "Dovrina 1.1 - Avviso");
    EXPECT_EQ(windows1252Size(text), 565u);
    EXPECT_EQ(lines(text),
        (std::vector<std::string> {
            "Questo programma è destinato solo ed esclusivamente a personale medico qualificato.",
            "",
            "Il calcolo del rischio cardiovascolare si uniforma ai criteri dello studio Framingham.",
            "La valutazione colesterolo LDL viene effettuata con la formula di Friedewald, quando il valore",
            "dei trigliceridi è inferiore a 400, diversamente il dato può essere immesso direttamente.",
            "",
            "Il responso deve essere valutato con attenzione dal medico utente prima di ogni applicazione "
            "clinica.",
            "",
            "L'autore declina qualsiasi responsabilità per problemi derivanti dall'uso del presente "
            "software.",
        }));
}

} // namespace
