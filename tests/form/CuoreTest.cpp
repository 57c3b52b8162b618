// The CUORE score's window on the fake desktop: what it shows and copies for the calculator's
// patient, its own two inputs, and how it follows the calculator beside the goals window.
#include "GoalsFixture.h"

#include "form/CuoreForm.h"
#include "form/Layout.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace dovrina::form;

namespace {

// Keeps a copy of each view and each focus request, in order, so that a test can count and compare
// them. closeWindow reports back at once through the form's closed(), as a window does once it has
// gone.
class FakeCuorePeer : public CuorePeer
{
public:
    explicit FakeCuorePeer(CuoreForm& form)
        : m_form(form)
    { }
    void display(const CuoreView& view) override { shown.push_back(view); }
    void bringToFront() override { ++raises; }
    void closeWindow() override
    {
        ++closes;
        m_form.closed();
    }
    void focus(std::string_view name) override { focused.emplace_back(name); }

    std::vector<CuoreView> shown;
    int raises = 0;
    int closes = 0;
    std::vector<std::string> focused;

private:
    CuoreForm& m_form;
};

// Both side windows follow the calculator, as in the programs.
class CuoreTest : public GoalsFixture
{
protected:
    CuoreTest()
    {
        cuore.attach(&peer);
        bind();
    }

    // A new calculator on a new desktop, the side windows closed, the window's inputs empty.
    void startAgain()
    {
        // Closing comes first, while the calculator the window follows still exists: restart
        // destroys it together with the desktop's peers. Both side windows must then follow the
        // new calculator, and bind must attach new peers before clearInputs touches the two
        // inputs, whose old peers are gone.
        cuore.close();
        restart();
        goals.follow(*form);
        bind();
        cuore.clearInputs();
    }

    void bind()
    {
        // Clearing the desktop puts the symbol back to a point, so the comma that the expected
        // texts use is set again at each bind.
        desktop.symbol = ",";
        cuore.follow(*form);
        cuore.treatment().attach(&desktop.check(std::string(cuore::kTreatmentName)));
        cuore.secondSystolic().attach(&desktop.edit(std::string(cuore::kSecondSystolicName)));
    }

    // typeKey looks up the focused control through this override, so type() and keys() reach the
    // window's own inputs as well as the calculator's. The window is asked first, the calculator
    // when it has no such name.
    Component* componentNamed(std::string_view name) const override
    {
        if (Component* own = const_cast<CuoreForm&>(cuore).component(name))
            return own;
        return FormTest::componentNamed(name);
    }

    void clickTreatment()
    {
        desktop.focusOn(cuore::kTreatmentName, false);
        cuore.treatment().userToggled(!cuore.treatment().checked());
    }

    // The control of the layout that shows `name`'s text, and whether it shows now.
    bool showsControl(std::string_view name) const { return cuore.view().shows(*cuore::find(name)); }

    CuoreForm cuore { desktop };
    // Declared after cuore, whose reference it keeps. It hides the member of the same name in
    // GoalsFixture: in these tests peer is the CUORE window's, not the goals window's.
    FakeCuorePeer peer { cuore };
};

// A tab parts each label from its value, CR LF parts the lines, and nothing follows the last one.
constexpr std::string_view kFirstPatientCopy = "Punteggio individuale CUORE (ISS)\r\n"
                                               "Rischio a 10 anni\t6,2 %\r\n"
                                               "Classe di rischio\tII (da 5 a 10 %)\r\n"
                                               "Pressione sistolica usata\t140 mmHg\r\n"
                                               "Terapia antipertensiva\tno\r\n"
                                               "Framingham 1991 a 10 anni\t23,41 %";

TEST_F(CuoreTest, ShowsTheScoreBesideTheOlderEquationAndCopiesIt)
{
    firstPatient();
    cuore.open();
    ASSERT_EQ(peer.shown.size(), 1u);
    // Good only until the next display, which appends to the vector and may move its elements.
    // After the decimal symbol changes, the checks therefore call back() again.
    const CuoreView& view = peer.shown.back();
    EXPECT_TRUE(view.scored);
    EXPECT_EQ(view.caption(*cuore::find(cuore::kSystolicName)), "Pressione sistolica usata: 140 mmHg");
    EXPECT_EQ(view.caption(*cuore::find(cuore::kRiskName)), "Rischio a 10 anni: 6,2 %");
    EXPECT_EQ(view.caption(*cuore::find(cuore::kClassName)), "Classe di rischio: II (da 5 a 10 %)");
    EXPECT_EQ(view.caption(*cuore::find(cuore::kFraminghamName)), "Framingham 1991 a 10 anni: 23,41 %");
    EXPECT_FALSE(showsControl(cuore::kReasonName));
    EXPECT_TRUE(showsControl("CuoreBar6"));

    // The marker stands in class II's band, in proportion: 6,2 % is 24 % of the way from 5 to 10.
    const layout::Control& band = *cuore::find("CuoreBar2");
    // The marker's rectangle is wider than its square, so the square's own offset and half its
    // width are added to find the point that marks the risk.
    const int centre
        = view.marker.left + layout::kMarkerLook.square.left + layout::kMarkerLook.square.width / 2;
    // (6.2 - 5) / (10 - 5) is 0.24. Adding 50 before dividing by 100 rounds to the nearest pixel:
    // a band 60 wide would give 1490 / 100, so 14.
    EXPECT_EQ(centre, band.rect.left + (band.rect.width * 24 + 50) / 100);
    EXPECT_EQ(view.markerDescription, "Rischio a 10 anni: 6,2 %, classe II");

    EXPECT_EQ(cuore.copyText(), kFirstPatientCopy);
    cuore.copyButton().userClicked();
    EXPECT_EQ(desktop.clipboard, kFirstPatientCopy);

    // Changing the symbol alone redraws nothing; the calculator has to be told, and the window
    // hears of it because it follows the calculator.
    desktop.symbol = ".";
    form->decimalSymbolChanged();
    EXPECT_EQ(peer.shown.back().risk, "Rischio a 10 anni: 6.2 %");
    EXPECT_EQ(peer.shown.back().framingham, "Framingham 1991 a 10 anni: 23.41 %");
}

TEST_F(CuoreTest, OpensWithTheFocusOnItsBoxAndIsRaisedWithoutMovingIt)
{
    cuore.open();
    EXPECT_EQ(peer.focused, std::vector<std::string> { std::string(cuore::kTreatmentName) });
    cuore.open();
    // The first open raises the window too, so two calls make two raises, while the focus is set
    // just on the first.
    EXPECT_EQ(peer.raises, 2);
    EXPECT_EQ(peer.focused.size(), 1u);
    EXPECT_EQ(peer.shown.size(), 1u); // nothing changed: nothing shown again

    // Closed, it follows nothing; opened again, it is up to date and focuses the box again.
    cuore.close();
    EXPECT_EQ(peer.closes, 1);
    firstPatient();
    EXPECT_EQ(peer.shown.size(), 1u);
    cuore.open();
    EXPECT_EQ(peer.shown.back().riskFigure, "6,2");
    EXPECT_EQ(peer.focused.size(), 2u);
}

TEST_F(CuoreTest, ItsOwnInputsChangeTheFigureAndAzzeraEmptiesThem)
{
    typeValues("50", "150", "220", "45", "150");
    click(form->CheckBox1);
    cuore.open();
    EXPECT_EQ(cuore.view().systolic, "Pressione sistolica usata: 150 mmHg");

    // Digits only and three of them, as in the calculator's fields.
    type(&cuore.secondSystolic(), "1x3,5.7");
    // The x, the comma and the point are not digits, and the 7 would be a fourth one, so 1, 3 and
    // 5 remain. The mean with the first reading is (150 + 135) / 2; rounding halves up would show
    // 143.
    EXPECT_EQ(cuore.secondSystolic().text(), "135");
    EXPECT_EQ(peer.shown.back().systolic, "Pressione sistolica usata: 142 mmHg"); // 142.5, half to even
    // A copy, not a reference, because the click below adds another view to the vector.
    const std::string untreated = peer.shown.back().riskFigure;

    clickTreatment();
    EXPECT_NE(peer.shown.back().riskFigure, untreated);
    EXPECT_NE(cuore.copyText().find("Terapia antipertensiva\tsì"), std::string::npos);

    // The calculator's command must reach the window's own inputs too. Both sides are checked: the
    // state of each control and what its peer was last told to show.
    form->azzera1->userClicked(); // F8
    EXPECT_FALSE(cuore.treatment().checked());
    EXPECT_FALSE(desktop.check(std::string(cuore::kTreatmentName)).showsChecked());
    EXPECT_EQ(cuore.secondSystolic().text(), "");
    EXPECT_EQ(desktop.edit(std::string(cuore::kSecondSystolicName)).shown.back(), "");
    EXPECT_EQ(peer.shown.back().reason, cuore::kIncomplete);
    EXPECT_EQ(desktop.focus, "Edit1"); // where "azzera" leaves it
}

TEST_F(CuoreTest, SaysWhyWhenTheScoreDoesNotApply)
{
    struct Case {
        const char* name;
        const char* age;
        const char* systolic;
        const char* total;
        const char* hdl;
        bool ischaemic;
        std::string_view reason;
    };
    // The rows also fix which reason wins. Missing data come before heart disease, and heart
    // disease comes before the ranges: its row has age 80, systolic 250 and total 400, each beyond
    // a limit tested further down. The last four rows stand one step outside a limit; 69, 200, 320
    // and 20 still give a figure in the next test.
    const Case cases[] = {
        { "nothing typed", "", "", "", "", false, cuore::kIncomplete },
        { "no HDL, heart disease too", "50", "140", "220", "", true, cuore::kIncomplete },
        { "heart disease", "80", "250", "400", "150", true, cuore::kIschaemic },
        { "age 70", "70", "140", "220", "45", false, cuore::kAgeRange },
        { "systolic 201", "50", "201", "220", "45", false, cuore::kSystolicRange },
        { "total 321", "50", "140", "321", "45", false, cuore::kTotalRange },
        { "HDL 19", "50", "140", "220", "19", false, cuore::kHdlRange },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        typeValues(c.age, c.systolic, c.total, c.hdl, "150");
        if (c.ischaemic)
            click(form->CheckBox4);
        cuore.open();
        const CuoreView& view = cuore.view();
        EXPECT_FALSE(view.scored);
        EXPECT_EQ(view.caption(*cuore::find(cuore::kReasonName)), c.reason);
        for (std::string_view hidden : { cuore::kSystolicName, cuore::kRiskName, cuore::kClassName,
                 cuore::kMarkerName, std::string_view("CuoreBar1") })
            EXPECT_FALSE(showsControl(hidden)) << hidden;
        EXPECT_EQ(cuore.copyText(), std::string(cuore::kCopyHeading) + "\r\n" + std::string(c.reason));
    }
}

TEST_F(CuoreTest, TypedAsTheOfficialCalculatorsCasesItShowsItsFigures)
{
    struct Case {
        const char* name;
        bool woman;
        const char* age;
        bool smoker;
        const char* systolic;
        const char* second;
        const char* total;
        const char* hdl;
        bool diabetes;
        bool treated;
        const char* shown;
    };
    // The second and third rows have systolic means that end in a half, 142.5 and 196.5, so they
    // go through the rounding as well.
    const Case cases[] = {
        { "man 69, lowest values", false, "69", true, "90", "90", "130", "20", false, false, "10,7" },
        { "woman 53", true, "53", true, "150", "135", "148", "54", true, true, "6,3" },
        { "man 69, 193 and 200", false, "69", true, "193", "200", "282", "24", false, false, "65,5" },
        { "woman 69, highest values", true, "69", false, "200", "200", "320", "20", true, true, "53,0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clicks toggle, so a box left ticked by the row before would be unticked by this one.
        // Starting again lets the loop click just the flags that are true.
        startAgain();
        typeValues(c.age, c.systolic, c.total, c.hdl, "150");
        if (c.woman)
            click(form->RadioButton2);
        if (c.smoker)
            click(form->CheckBox1);
        if (c.diabetes)
            click(form->CheckBox2);
        cuore.open();
        if (c.treated)
            clickTreatment();
        type(&cuore.secondSystolic(), c.second);
        EXPECT_EQ(cuore.view().riskFigure, c.shown);
    }
}

} // namespace
