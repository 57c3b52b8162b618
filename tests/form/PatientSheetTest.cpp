// The patient sheet printed from the goals window, as page data: its texts in order, the hundred
// people and their legend, its place on the paper, and what a print that fails says.

#include "GoalsFixture.h"

#include "form/PatientSheet.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace dovrina::form;
using dovrina::core::GoalKind;

// Drives the goals window through its real path: a patient is entered and reported, the window
// opened, its print button clicked. The fake peer keeps the finished page instead of printing it,
// so the tests read the sheet back as page items, texts and shapes in the order they were put on
// the page.
class SheetTest : public GoalsFixture
{
protected:
    // The first patient, and F5 writes the report.
    void firstPatientReported()
    {
        firstPatient();
        form->calcola1->userClicked();
    }

    // Expects exactly one page in the peer, so a test that has already printed must clear
    // peer.printed first. The reference points into that list: it is of use only until the list is
    // cleared or printed to again.
    const page::Page& printOnce()
    {
        goals.open();
        goals.printButton().userClicked();
        EXPECT_EQ(peer.printed.size(), 1u);
        return peer.printed.back();
    }

    // Keeps the text items in page order and passes over the shapes, so a comparison with the
    // result checks the order of the texts as well as their wording.
    static std::vector<std::string> texts(const page::Page& page)
    {
        std::vector<std::string> found;
        for (const page::Item& item : page.items)
            if (const auto* t = std::get_if<page::Text>(&item))
                found.push_back(t->text);
        return found;
    }
};

// Rows as the goals window shows them: kind and 10-year text are what the sheet counts from.
GoalsView view(std::vector<std::pair<GoalKind, std::string>> rows)
{
    // Only the kind and the 10-year text are filled in; the row's other members keep their
    // defaults, so an expectation on anything else would be testing those defaults.
    GoalsView v;
    v.complete = true;
    for (auto& [kind, ten] : rows) {
        GoalsRowView row;
        row.kind = kind;
        row.tenYears = ten;
        v.rows.push_back(row);
    }
    return v;
}

// The four values are those with an event even at the goals, those spared, those without an event,
// and whether there is a goal row at all. With 23,41 now and 6,48 at the goals: 6 have it anyway,
// 23 - 6 = 17 are spared, 100 - 23 = 77 have none. The three counts sum to 100 in each case.
TEST(SheetPeople, TheHundredAndTheirLegend)
{
    using enum GoalKind;
    struct Case {
        const char* name;
        GoalsView goals;
        sheet::People people;
        std::vector<std::string> legend;
    };
    // AllGoals wins over the single goals beside it: 6,48 is used, not 13,16 or 17,29. Each
    // percentage is rounded before the subtraction, so 2.50 and 1.49 give 3 - 1 = 2 spared, though
    // they differ by barely more than 1. A goal at 3,70 against a patient at 3,20 is held to the
    // patient's 3, so the spared never go below 0. Current and Reference are not goals: alone they
    // leave the flag false and drop "anche raggiungendo gli obiettivi". A count of 0 has no legend
    // line, except that no events at all reads "Meno di 1 su 100".
    const std::vector<Case> cases {
        { "all goals together, decimal comma",
            view({ { Current, "23,41" }, { NoSmoking, "13,16" }, { Systolic120, "17,29" },
                { AllGoals, "6,48" }, { Reference, "6,48" } }),
            { 6, 17, 77, true },
            { "6 avranno un evento cardiovascolare nei prossimi 10 anni anche raggiungendo gli obiettivi",
                "17 lo eviterebbero raggiungendo gli obiettivi", "77 non avranno un evento" } },
        { "one single goal, decimal point, singulars",
            view({ { Current, "2.50" }, { Systolic120, "1.49" }, { Reference, "1.00" } }), { 1, 2, 97, true },
            { "1 avrà un evento cardiovascolare nei prossimi 10 anni anche raggiungendo gli obiettivi",
                "2 lo eviterebbero raggiungendo gli obiettivi", "97 non avranno un evento" } },
        { "one spared", view({ { Current, "2,50" }, { NoSmoking, "1,50" } }), { 2, 1, 97, true },
            { "2 avranno un evento cardiovascolare nei prossimi 10 anni anche raggiungendo gli obiettivi",
                "1 lo eviterebbe raggiungendo gli obiettivi", "97 non avranno un evento" } },
        { "no goal row: on target already", view({ { Current, "0,69" }, { Reference, "0,69" } }),
            { 1, 0, 99, false },
            { "1 avrà un evento cardiovascolare nei prossimi 10 anni", "99 non avranno un evento" } },
        { "under one in a hundred", view({ { Current, "0,20" }, { NoSmoking, "0,10" } }), { 0, 0, 100, true },
            { "Meno di 1 su 100 avrà un evento cardiovascolare nei prossimi 10 anni",
                "100 non avranno un evento" } },
        { "a goal no better once rounded: none spared",
            view({ { Current, "9,50" }, { LipidTargets, "9,51" } }), { 10, 0, 90, true },
            { "10 avranno un evento cardiovascolare nei prossimi 10 anni anche raggiungendo gli obiettivi",
                "90 non avranno un evento" } },
        { "a goal above the patient counts as the patient",
            view({ { Current, "3,20" }, { AllGoals, "3,70" } }), { 3, 0, 97, true },
            { "3 avranno un evento cardiovascolare nei prossimi 10 anni anche raggiungendo gli obiettivi",
                "97 non avranno un evento" } },
        { "all of them", view({ { Current, "100,00" } }), { 100, 0, 0, false },
            { "100 avranno un evento cardiovascolare nei prossimi 10 anni" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sheet::People got = sheet::people(c.goals);
        EXPECT_EQ(got, c.people);
        std::vector<std::string> legend;
        // The legend is built from the computed people, not the expected ones, so a wrong count
        // fails here as well as above.
        for (const sheet::LegendLine& line : sheet::legend(got))
            legend.push_back(line.text);
        EXPECT_EQ(legend, c.legend);
    }
}

// The first decimal decides: 0,49 stays 0 and 0,50 becomes 1. A text without decimals is taken
// whole, and an empty one counts as 0.
TEST(SheetPeople, WholePercentIsHalfUpOnTheDigits)
{
    // The separator may be longer than one byte: the middle dot takes two in UTF-8, and 7·5 still
    // rounds to 8. Its literal is split in two because the hex escape would otherwise take the 5
    // that follows as one more digit.
    for (const auto& [text, whole] :
        std::vector<std::pair<std::string, int>> { { "23,41", 23 }, { "0,69", 1 }, { "0,20", 0 },
            { "0,50", 1 }, { "0,49", 0 }, { "9.50", 10 }, { "100,00", 100 }, { "12", 12 }, { "", 0 },
            { "7\xc2\xb7"
              "5",
                8 } })
        EXPECT_EQ(sheet::wholePercent(text), whole) << text;
}

TEST_F(SheetTest, HoldsEverySectionInOrderInEitherDecimalSymbol)
{
    for (const std::string symbol : { ",", "." }) {
        SCOPED_TRACE(symbol);
        // Each symbol starts from a fresh form. The goals window is attached again after the
        // restart, so that it follows the form now in use, and the peer is emptied because
        // printOnce expects a single page.
        restart();
        goals.follow(*form);
        peer.printed.clear();
        // The symbol has to be in place before the patient is reported: the report is stored as
        // text, with whatever symbol held when it was written.
        desktop.symbol = symbol;
        desktop.date = { 2026, 3, 9 };
        firstPatientReported();
        const std::vector<std::string> got = texts(printOnce());
        // In the expected texts # stands for the decimal symbol, so one list serves both rounds:
        // 18#67 becomes 18,67 or 18.67. Taking symbol[0] is enough as both symbols are a single
        // character; no expected text may hold a # of its own.
        auto d = [&](std::string s) {
            std::ranges::replace(s, '#', symbol[0]);
            return s;
        };
        // The LDL value label shows the estimate's mmol/L with one decimal.
        const std::vector<std::string> before { "Stima del rischio cardiovascolare", "Data: 09/03/2026",
            "Paziente:", "I suoi valori", "Sesso", "uomo", "Età", "50 anni", "Pressione arteriosa sistolica",
            d("140 mmHg (18#67 kPa)"), "Colesterolo totale", d("220 mg/dl (5#69 mmol/L)"), "Colesterolo HDL",
            d("45 mg/dl (1#16 mmol/L)"), "Trigliceridi", d("150 mg/dl (1#69 mmol/L)"), "Colesterolo LDL",
            d("145 mg/dl (3#7 mmol/L)"), "Fumo", "sì", "Diabete", "no", "Ipertrofia ventricolare sinistra",
            "no", "Cardiopatia ischemica", "no", "Il suo rischio" };
        std::vector<std::string> after;
        for (const char* s : { "stima del rischio di eventi cardiovascolari a 10 anni", "0", "20", "30", "50",
                 "75", "100", "Su 100 persone con i suoi valori",
                 "6 avranno un evento cardiovascolare nei prossimi 10 anni anche raggiungendo gli obiettivi",
                 "17 lo eviterebbero raggiungendo gli obiettivi", "77 non avranno un evento", "Obiettivi",
                 "5 anni (%)", "10 anni (%)", "Rischio attuale", "11#08", "23#41", "Senza fumo", "5#57",
                 "13#16", "Pressione sistolica 120 mmHg", "7#69", "17#29",
                 "Colesterolo totale fino a 160, HDL almeno 45 mg/dl", "8#32", "18#46",
                 "Tutti gli obiettivi insieme", "2#46", "6#48", "Persona di riferimento", "2#46", "6#48",
                 "Età cardiovascolare", "oltre 74 anni",
                 "Stime della stessa equazione; ipotizzano la piena reversibilità dei fattori modificati.",
                 "Dovrina 1.1 - stima con le equazioni di Framingham (1991), da leggere con il proprio "
                 "medico." })
            after.push_back(d(s));
        // Must stop the test, not just record a failure: on a shorter page the iterators below
        // would run outside the vector. Being strictly greater, it also ensures that something
        // stands between the two lists.
        ASSERT_GT(got.size(), before.size() + after.size());
        // The fixed sections are matched from both ends, which leaves the risk and advice lines as
        // the middle part. A text added anywhere on the page therefore breaks one of the three
        // comparisons.
        EXPECT_EQ(std::vector(got.begin(), got.begin() + std::ssize(before)), before);
        EXPECT_EQ(std::vector(got.end() - std::ssize(after), got.end()), after);

        // Between them the risks in words, then the report's advice as it stands, its long line
        // broken at a blank.
        const std::vector<std::string> risk {
            d("Rischio di un evento cardiovascolare nei prossimi 5 anni: 11#08 %"),
            d("Rischio di un evento cardiovascolare nei prossimi 10 anni: 23#41 %"),
            "Colesterolo LDL stimato: 145 mg/dl",
            "Se non corretto con dieta, rientra in categoria ad elevato rischio di un primo evento",
            "cardiovascolare maggiore e quindi nei criteri per trattamento con statine"
        };
        EXPECT_EQ(std::vector(got.begin() + std::ssize(before), got.end() - std::ssize(after)), risk);
    }
}

// What the window writes without a leading zero, a patient reads with one; the report's own
// advice and warning lines stay as the report holds them, edited or not.
TEST_F(SheetTest, EveryNumberHasItsLeadingZero)
{
    // A zero goes in only where the symbol has a digit after it and none before it. So 120,5 is
    // left alone, as are the comma of "sì, no" and the one before a letter in "a ,x". An empty
    // symbol changes nothing, and one of several characters is matched whole: dp5 becomes 0dp5.
    const struct {
        std::string_view text, symbol, read;
    } cases[] = {
        { "(,91 mmol/L)", ",", "(0,91 mmol/L)" },
        { ",5", ",", "0,5" },
        { "120,5 mg/dl (3,12 mmol/L)", ",", "120,5 mg/dl (3,12 mmol/L)" },
        { "(.91 mmol/L)", ".", "(0.91 mmol/L)" },
        { "sì, no", ",", "sì, no" },
        { "a ,x", ",", "a ,x" },
        { "nd", ",", "nd" },
        { "(,91)", "", "(,91)" },
        { "(dp5 e dp75)", "dp", "(0dp5 e 0dp75)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(sheet::withLeadingZeros(c.text, c.symbol), c.read) << c.text;

    // A woman of 40 with low values: a risk under 1 % and SI values under 1.
    desktop.symbol = ",";
    typeValues("40", "110", "160", "70", "100");
    click(form->RadioButton2);
    // Comes after the lipids, since a change to any of them writes the estimate over a typed LDL.
    // The low 35 brings the mmol/L value under 1.
    form->Edit6->userChanged("35");
    form->calcola1->userClicked();
    // Makes sure the report really is written without the leading zero; otherwise the checks below
    // would pass without proving anything.
    ASSERT_TRUE(form->Memo1->text().starts_with("Stima rischio CV a 5  anni : ,")) << form->Memo1->text();
    const std::vector<std::string> got = texts(printOnce());
    for (const std::string_view want :
        { "Rischio di un evento cardiovascolare nei prossimi 10 anni: 0,69 %", "35 mg/dl (0,91 mmol/L)" })
        EXPECT_NE(std::ranges::find(got, want), got.end()) << want;
    // Adding zeros to a text that already has them changes nothing, so any text this call would
    // alter still holds a bare decimal symbol before a digit.
    for (const std::string& t : got)
        EXPECT_EQ(t, sheet::withLeadingZeros(t, ",")) << "a number without its leading zero";
}

// The hundred are the page's centre: ten rows across the text width, each figure tall enough to
// count, with a clear gap between rows, on A4 for a short and for the longest report.
TEST_F(SheetTest, TheHundredSpanTheTextWidthInFiguresOneCentimetreTall)
{
    firstPatientReported();
    goals.open();
    // Reads the newest page on each call, so earlier prints need no clearing. The fatal assertion
    // inside leaves only the lambda, not the test.
    auto measure = [&] {
        goals.print();
        const page::Page& page = peer.printed.back();
        // Heads are the ellipses. Bodies are rounded rectangles with a fill, or unfilled ones with
        // a grey outline. The indices below rely on the people being drawn row by row, ten to a
        // row, ahead of the legend's figures.
        std::vector<page::Box> bodies, heads;
        for (const page::Item& item : page.items) {
            const auto* s = std::get_if<page::Shape>(&item);
            if (s && s->outline == page::Outline::Ellipse)
                heads.push_back(s->box);
            else if (s && s->outline == page::Outline::RoundedRectangle && s->fill != page::Fill::None)
                bodies.push_back(s->box);
            else if (s && s->outline == page::Outline::RoundedRectangle && s->lineColour.red > 0
                && s->lineColour.red == s->lineColour.blue)
                bodies.push_back(s->box);
        }
        EXPECT_GE(heads.size(), 100u);
        ASSERT_GE(bodies.size(), 100u);
        // From the top of the first head to the foot of the first body, so the space between the
        // two counts as part of the figure.
        const double height = bodies[0].top + bodies[0].height - heads[0].top;
        EXPECT_GE(height, 10) << "a figure's height in mm";
        EXPECT_GE(bodies[9].left + bodies[9].width - bodies[0].left, 165) << "a row's width in mm";
        // Index 10 is the first person of the second row; the gap runs from the feet of the row
        // above to the top of that head.
        EXPECT_GE(heads[10].top - (bodies[0].top + bodies[0].height), 1.25) << "the gap between rows";
    };
    measure();
    // A man of 68 who smokes, with diabetes and IVS: the longest of the printed patients' reports.
    typeValues("68", "180", "300", "35", "200");
    click(form->CheckBox2);
    click(form->CheckBox3);
    form->calcola1->userClicked();
    measure();
}

TEST_F(SheetTest, TheHundredAreDrawnBlackHatchedAndGrey)
{
    firstPatientReported();
    const page::Page& page = printOnce();
    int black = 0, hatched = 0, grey = 0;
    // Rectangles with square corners or under 2.5 mm high are not people and are passed over. The
    // fill is looked at first, and only an unfilled body is told by its outline, grey meaning
    // three equal colour parts above 0.
    for (const page::Item& item : page.items) {
        const auto* s = std::get_if<page::Shape>(&item);
        // A person's body; the legend's figures add one of each kind.
        if (!s || s->outline != page::Outline::RoundedRectangle || s->radius == 0 || s->box.height < 2.5)
            continue;
        if (s->fill == page::Fill::Solid)
            ++black;
        else if (s->fill == page::Fill::Hatch)
            ++hatched;
        else if (s->lineColour.red == s->lineColour.green && s->lineColour.green == s->lineColour.blue
            && s->lineColour.red > 0)
            ++grey;
    }
    // From 23,41 % now and 6,48 % at the goals: 6 solid, 23 - 6 = 17 hatched, 100 - 23 = 77 grey.
    EXPECT_EQ(black, 6 + 1);
    EXPECT_EQ(hatched, 17 + 1);
    EXPECT_EQ(grey, 77 + 1);
}

// Whatever the paper, everything lies on it within the margins, and a smaller paper shrinks
// the page rather than losing its foot.
TEST_F(SheetTest, FitsA4LetterAndSmallerPaper)
{
    // The report has to be written before the hand edit, which appends to it. The 3000 letters
    // hold no blank, so the sheet cannot rely on breaking lines at blanks alone.
    firstPatientReported();
    // A report made long by hand still prints on one page.
    form->Memo1->userChanged(form->Memo1->text() + std::string(3000, 'x') + "\r\nfine");
    goals.open();
    for (const page::Size paper :
        { page::Size { 210, 297 }, page::Size { 215.9, 279.4 }, page::Size { 148, 210 } }) {
        SCOPED_TRACE(paper.height);
        peer.paper = paper;
        peer.printed.clear();
        goals.print();
        ASSERT_EQ(peer.printed.size(), 1u);
        const page::Page& page = peer.printed.back();
        EXPECT_EQ(page.size, paper);
        double lowest = 0;
        for (const page::Item& item : page.items) {
            if (const auto* t = std::get_if<page::Text>(&item)) {
                // An estimate in mm: 0.6 of the type size for each byte, with 25.4 / 72 turning
                // points into mm. Forty bytes at 10 points come to about 85 mm. Accented letters
                // are two bytes in UTF-8, so such texts are judged a little wider.
                const double width = static_cast<double>(t->text.size()) * t->points * 0.6 * 25.4 / 72;
                // x is the right edge, the middle or the left edge of the text according to its
                // alignment, so the left edge is worked out before the margins are checked.
                const double left = t->align == page::Align::Right ? t->x - width
                    : t->align == page::Align::Centre              ? t->x - width / 2
                                                                   : t->x;
                EXPECT_GE(left, 9.9) << t->text;
                EXPECT_LE(left + width, paper.width - 9.9) << t->text.substr(0, 40);
                // One full type size above the baseline is taken as the top of the text; at 12
                // points that is about 4.2 mm.
                EXPECT_GE(t->baseline - t->points * 25.4 / 72, 5) << t->text;
                // Only texts count here. Shapes must end 12 mm above the paper's edge, while the
                // footer may go down to 7 mm from it: on A4, 285 and 290 mm.
                lowest = std::max(lowest, t->baseline);
            } else if (const auto* s = std::get_if<page::Shape>(&item)) {
                EXPECT_GE(s->box.left, 9.9);
                EXPECT_LE(s->box.left + s->box.width, paper.width - 9.9);
                EXPECT_LE(s->box.top + s->box.height, paper.height - 12);
            }
        }
        EXPECT_LE(lowest, paper.height - 7) << "the footer is on the paper";
        const std::vector<std::string> got = texts(page);
        EXPECT_NE(std::ranges::find(got, "[...]"), got.end()) << "the report's overflow is marked";
        EXPECT_EQ(got.back().substr(0, 11), "Dovrina 1.1");
    }
}

TEST_F(SheetTest, PrintsOnlyWithCompleteDataAndSaysWhyItFailed)
{
    goals.open();
    const layout::Control& button = *goals::find(goals::kPrintName);
    EXPECT_FALSE(peer.shown.back().enables(button));
    EXPECT_EQ(peer.shown.back().hint(button).substr(0, 28), "Per stampare servono dati co");
    // Calls print directly, past the disabled button, so the refusal has to come from print
    // itself.
    goals.print();
    EXPECT_EQ(peer.dialogs, 0) << "incomplete data: no dialog";

    // The window stays open while the patient is entered, so the button and its hint must follow
    // the form without a reopening.
    firstPatientReported();
    EXPECT_TRUE(peer.shown.back().enables(button));
    EXPECT_EQ(peer.shown.back().hint(button), "Stampa il foglio per il paziente (Ctrl+P)");

    struct Case {
        PrintOutcome outcome;
        std::vector<std::string> boxes;
    };
    using enum PrintOutcome::Kind;
    // Printed and Cancelled are both silent. A failure's reason goes on a second line, and only
    // when there is one: an empty reason leaves no trailing line break.
    for (const Case& c : std::vector<Case> {
             { { Cancelled, {} }, {} },
             { { Printed, {} }, {} },
             { { NoPrinter, {} }, { "Nessuna stampante installata." } },
             { { Failed, {} }, { "Stampa non riuscita." } },
             { { Failed, "La stampante non risponde." },
                 { "Stampa non riuscita.\nLa stampante non risponde." } },
         }) {
        peer.outcome = c.outcome;
        // Emptied for each outcome, so that a message from the case before is not counted in this
        // one.
        peer.boxes.clear();
        const std::string report = form->Memo1->text();
        goals.print();
        EXPECT_EQ(peer.boxes, c.boxes);
        EXPECT_EQ(form->Memo1->text(), report) << "the calculator stays as it was";
        EXPECT_TRUE(goals.isOpen());
        EXPECT_EQ(peer.focused.back(), goals::kPrintName) << "the focus is back on \"stampa\"";
    }
    EXPECT_EQ(peer.captions.back(), goals::windowCaption());
    // A PDF printer names its file after the job: no dot, so nothing is taken for an extension.
    EXPECT_EQ(peer.documentNames.back(), "Dovrina - foglio per il paziente");
}

} // namespace
