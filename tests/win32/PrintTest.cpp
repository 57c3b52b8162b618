// "stampa" and Ctrl+P in the goals window: the button beside "copia", greyed
// with its reason while the data are incomplete, and a print that goes through
// the dialog (a test's own in place of the system's) onto a bitmap standing in
// for the printer, or ends in the box that says why it did not.
#include "GoalsFixture.h"
#include "Pixels.h"
#include "ScreenReader.h"

#include "form/GoalsLayout.h"
#include "form/Page.h"
#include "form/PatientSheet.h"
#include "win32/Desktop.h"
#include "win32/Hints.h"
#include "win32/PagePainter.h"
#include "win32/Printing.h"
#include "win32/SystemLibrary.h"
#include "win32/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <winspool.h>

namespace goals = dovrina::form::goals;
namespace page = dovrina::form::page;
using dovrina::form::PrintOutcome;
using dovrina::win32::PaperScale;
using dovrina::win32::Printer;
using dovrina::win32::PrinterChoice;

namespace {

// A5 at 3 dots per mm, its printable area 2 mm in from the paper's corner.
constexpr page::Size kPaper { 148, 210 };
constexpr PaperScale kScale { .dotsPerMmX = 3, .dotsPerMmY = 3, .originX = 6, .originY = 6 };
constexpr int kWidth = 438; // 148 mm less the 2 mm offset, at 3 dots per mm
constexpr int kHeight = 624;

// What a print did to the bitmap printer.
struct Job {
    std::wstring document;
    int documentsStarted = 0;
    int documentsEnded = 0;
    int pagesStarted = 0;
    int pagesEnded = 0;
    bool aborted = false;
    std::vector<unsigned> pixels; // as the last page ended, 0xRRGGBB from the top left
};

// A printer whose pages are a bitmap; `failEndPage` makes EndPage fail with that error.
class BitmapPrinter : public Printer
{
public:
    BitmapPrinter(Job& job, DWORD failEndPage = 0)
        : Printer(CreateCompatibleDC(nullptr))
        , m_job(job)
        , m_failEndPage(failEndPage)
    {
        m_bitmap = topDownBitmap(dc(), kWidth, kHeight, &m_bits);
        m_old = SelectObject(dc(), m_bitmap);
    }
    ~BitmapPrinter() override
    {
        SelectObject(dc(), m_old);
        DeleteObject(m_bitmap);
    }

    PaperScale scale() const override { return kScale; }
    page::Size paper() const override { return kPaper; }
    bool startDocument(const std::wstring& name) override
    {
        m_job.document = name;
        ++m_job.documentsStarted;
        return true;
    }
    bool startPage() override
    {
        ++m_job.pagesStarted;
        const RECT all { 0, 0, kWidth, kHeight };
        FillRect(dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return true;
    }
    bool endPage() override
    {
        if (m_failEndPage) {
            SetLastError(m_failEndPage);
            return false;
        }
        ++m_job.pagesEnded;
        GdiFlush();
        m_job.pixels.assign(m_bits, m_bits + kWidth * kHeight);
        for (unsigned& p : m_job.pixels)
            p &= 0xFFFFFF;
        return true;
    }
    bool endDocument() override
    {
        ++m_job.documentsEnded;
        return true;
    }
    void abortDocument() override { m_job.aborted = true; }

private:
    Job& m_job;
    DWORD m_failEndPage;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    unsigned* m_bits = nullptr;
};

class Printing : public GoalsFixture
{
protected:
    Printing()
    {
        m_previousDialog = dovrina::win32::setPrintDialogFunction([this](HWND owner) {
            owners.push_back(owner);
            return answer ? answer() : PrinterChoice { { PrintOutcome::Kind::Cancelled, {} }, nullptr };
        });
    }
    ~Printing() override { dovrina::win32::setPrintDialogFunction(m_previousDialog); }

    HWND printButton() { return goalsWindow().part(goals::kPrintName); }
    HWND copyButton() { return goalsWindow().part("GoalsCopy"); }
    // The button's face inside its edges, as the screen shows it: how many pixels are the
    // button text's colour (the caption drawn as enabled).
    int captionInk(HWND button)
    {
        RedrawWindow(goalsWindow().hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT r {};
        GetWindowRect(button, &r);
        MapWindowPoints(HWND_DESKTOP, goalsWindow().hwnd(), reinterpret_cast<POINT*>(&r), 2);
        RECT client {};
        GetClientRect(goalsWindow().hwnd(), &client);
        const std::vector<unsigned> shown = shownPixels(goalsWindow().hwnd());
        const COLORREF text = GetSysColor(COLOR_BTNTEXT);
        const unsigned ink = (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
        int count = 0;
        for (int y = r.top + 3; y < r.bottom - 3; ++y)
            for (int x = r.left + 3; x < r.right - 3; ++x)
                count += shown.at(static_cast<std::size_t>(y * client.right + x)) == ink;
        return count;
    }
    // The answer of the test's dialog; none: cancelled.
    std::function<PrinterChoice()> answer;
    std::vector<HWND> owners; // one per dialog shown

private:
    dovrina::win32::PrintDialogFunction m_previousDialog;
};

const dovrina::form::layout::Control& printDesign()
{
    return *goals::find(goals::kPrintName);
}

} // namespace

// Beside "copia", named and described for screen readers as it is; greyed with the reason in its
// hint while the data are incomplete, which shows where the pointer rests even then; once the
// data are complete, enabled with its own hint.
TEST_F(Printing, StampaStandsBesideCopiaGreyedWithItsReasonUntilTheDataAreComplete)
{
    openGoals();
    const HWND print = printButton();
    ASSERT_TRUE(print);
    EXPECT_TRUE(IsWindowVisible(print));
    EXPECT_EQ(shown(print), "stampa");
    RECT copyRect {}, printRect {};
    GetWindowRect(copyButton(), &copyRect);
    GetWindowRect(print, &printRect);
    EXPECT_EQ(printRect.top, copyRect.top);
    EXPECT_GT(printRect.left, copyRect.right) << "on its right";

    const ScreenReader reader;
    ASSERT_TRUE(reader.ready());
    const ScreenReader::Heard heard = reader.hear(print);
    EXPECT_EQ(heard.name, "stampa");
    EXPECT_EQ(heard.description, "stampa il foglio per il paziente");

    const dovrina::win32::Hints* hints = goalsWindow().hints();
    ASSERT_TRUE(hints);
    const std::string disabledHint(printDesign().disabledHint);
    EXPECT_FALSE(IsWindowEnabled(print));
    EXPECT_TRUE(reader.hear(print).state & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_EQ(captionInk(print), 0) << "its caption greyed";
    EXPECT_GT(captionInk(copyButton()), 0);
    EXPECT_EQ(dovrina::win32::narrow(hints->textOver(copyButton())), goals::find("GoalsCopy")->hint);
    EXPECT_EQ(tooltipShownAfterRestingOn(f, hints->tooltip(), centreOf(print)), disabledHint);
    EXPECT_EQ(tooltipShownAfterRestingOn(f, hints->tooltip(), centreOf(copyButton())),
        "Copia gli obiettivi negli appunti (Ctrl+C)");

    backToCalculator();
    typePatient(kFirstPatient);
    openGoals();
    EXPECT_TRUE(IsWindowEnabled(print));
    EXPECT_FALSE(reader.hear(print).state & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_GT(captionInk(print), 0);
    EXPECT_EQ(tooltipShownAfterRestingOn(f, hints->tooltip(), centreOf(print)),
        "Stampa il foglio per il paziente (Ctrl+P)");

    // Incomplete again (F8 empties the calculator): greyed again, with its reason.
    backToCalculator();
    f.press({ VK_F8 });
    ASSERT_TRUE(pumpUntil([&] { return !IsWindowEnabled(print); }));
    openGoals();
    EXPECT_EQ(tooltipShownAfterRestingOn(f, hints->tooltip(), centreOf(print)), disabledHint);
}

// Ctrl+P and a click on "stampa" open the dialog over the goals window; cancelled, nothing else
// happens. Neither does anything while the data are incomplete.
TEST_F(Printing, CtrlPAndTheButtonOpenTheDialogOverTheGoalsWindow)
{
    openGoals();
    pressShortcut(goals::kPrintShortcut);
    clickAt(f, centreOf(printButton()));
    EXPECT_TRUE(owners.empty()) << "incomplete data print nothing";

    backToCalculator();
    typePatient(kFirstPatient);
    openGoals();
    pressShortcut(goals::kPrintShortcut);
    ASSERT_TRUE(pumpUntil([this] { return owners.size() == 1; }));
    EXPECT_EQ(owners[0], goalsWindow().hwnd());
    clickAt(f, centreOf(printButton()));
    ASSERT_TRUE(pumpUntil([this] { return owners.size() == 2; }));
    EXPECT_EQ(owners[1], goalsWindow().hwnd());
    EXPECT_TRUE(f.boxes().empty()) << "a cancelled print says nothing";
    EXPECT_TRUE(IsWindowVisible(goalsWindow().hwnd()));
}

// Accepted, the page goes to the chosen printer as one document of one page: the patient's sheet
// for its paper, painted as the page painter paints it; a page of the caller's own lands on the
// paper's millimetres, less the printer's offset.
TEST_F(Printing, AnAcceptedPrintIsOnePageOnTheChosenPrinter)
{
    typePatient(kFirstPatient);
    openGoals();
    Job job;
    answer = [&job] {
        return PrinterChoice { { PrintOutcome::Kind::Printed, {} }, std::make_unique<BitmapPrinter>(job) };
    };
    pressShortcut(goals::kPrintShortcut);
    ASSERT_TRUE(pumpUntil([&job] { return job.documentsEnded == 1; }));
    EXPECT_EQ(job.document, L"Dovrina - foglio per il paziente");
    EXPECT_EQ(job.documentsStarted, 1);
    EXPECT_EQ(job.pagesStarted, 1);
    EXPECT_EQ(job.pagesEnded, 1);
    EXPECT_FALSE(job.aborted);
    EXPECT_TRUE(f.boxes().empty());
    const dovrina::win32::Desktop desktop;
    const page::Page sheet = dovrina::form::patientSheet(
        f.form(), f.window().goalsForm().view(), desktop.decimalSymbol(), desktop.today(), kPaper);
    const std::vector<unsigned> expected
        = paintedPixels(kWidth, kHeight, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
            [&sheet](HDC dc) { dovrina::win32::paintPage(dc, sheet, kScale); });
    EXPECT_TRUE(job.pixels == expected) << "the printed page is the patient's sheet for A5";

    // A page of its own through the same print: a black square at 10..20 mm.
    Job own;
    answer = [&own] {
        return PrinterChoice { { PrintOutcome::Kind::Printed, {} }, std::make_unique<BitmapPrinter>(own) };
    };
    page::Size asked {};
    const PrintOutcome outcome = goalsWindow().print("Foglio più corto", [&asked](const page::Size& paper) {
        asked = paper;
        const std::initializer_list<page::Item> square = { page::Shape { .outline = page::Outline::Rectangle,
            .box = { 10, 10, 10, 10 },
            .radius = 0,
            .fill = page::Fill::Solid,
            .fillColour = {},
            .lineWidth = 0,
            .lineColour = {},
            .hatchSpacing = 0 } };
        return page::Page { .size = paper, .items = square };
    });
    EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Printed);
    EXPECT_EQ(own.document, L"Foglio pi\u00f9 corto") << "the name given, in UTF-16";
    EXPECT_EQ(asked, kPaper);
    ASSERT_EQ(own.pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
    auto at = [&own](int x, int y) { return own.pixels.at(static_cast<std::size_t>(y * kWidth + x)); };
    // 10 mm at 3 dots per mm, less the 6-dot offset: 24 to 53.
    EXPECT_EQ(at(24, 24), 0x000000u);
    EXPECT_EQ(at(53, 53), 0x000000u);
    EXPECT_EQ(at(23, 30), 0xFFFFFFu);
    EXPECT_EQ(at(54, 30), 0xFFFFFFu) << "its right edge at 20 mm: 54 is past it";
    EXPECT_EQ(at(30, 23), 0xFFFFFFu);
    EXPECT_EQ(at(30, 54), 0xFFFFFFu);
}

// Whatever became of a print, the focus is back on "stampa" and shows there, also when Ctrl+P was
// pressed on "copia" and the dialog took the window's activation while it was open.
TEST_F(Printing, AfterEveryPrintTheFocusIsOnStampa)
{
    typePatient(kFirstPatient);
    openGoals();
    const HWND goalsHwnd = goalsWindow().hwnd();
    FocusCueRequests cues;
    ASSERT_TRUE(cues.hooked());
    // A window of its own over the goals window, active while the dialog is open, then gone.
    auto dialogTakingTheActivation = [goalsHwnd](PrinterChoice choice) {
        return [goalsHwnd, shared = std::make_shared<PrinterChoice>(std::move(choice))] {
            const HWND dialog = CreateWindowExW(0, L"STATIC", L"Stampa", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                100, goalsHwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
            SetForegroundWindow(dialog);
            SetActiveWindow(dialog);
            EXPECT_EQ(GetActiveWindow(), dialog);
            DestroyWindow(dialog);
            return std::move(*shared);
        };
    };
    Job printed;
    Job failed;
    struct Case {
        const char* what;
        std::function<PrinterChoice()> answer;
        std::size_t boxes; // said in a box so far
    };
    const Case cases[] = {
        { "cancelled", nullptr, 0 },
        { "cancelled in a dialog of its own",
            dialogTakingTheActivation({ { PrintOutcome::Kind::Cancelled, {} }, nullptr }), 0 },
        { "printed",
            dialogTakingTheActivation(
                { { PrintOutcome::Kind::Printed, {} }, std::make_unique<BitmapPrinter>(printed) }),
            0 },
        { "no printer",
            [] {
                return PrinterChoice { { PrintOutcome::Kind::NoPrinter, {} }, nullptr };
            },
            1 },
        { "failed",
            dialogTakingTheActivation({ { PrintOutcome::Kind::Printed, {} },
                std::make_unique<BitmapPrinter>(failed, ERROR_OUT_OF_PAPER) }),
            2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFocus(copyButton());
        f.pump();
        ASSERT_EQ(GetFocus(), copyButton());
        cues.takeFor(nullptr);
        answer = c.answer;
        const std::size_t dialogs = owners.size();
        pressShortcut(goals::kPrintShortcut);
        ASSERT_TRUE(pumpUntil([&] { return owners.size() == dialogs + 1; }));
        EXPECT_TRUE(pumpUntil([this] { return GetFocus() == printButton(); }));
        EXPECT_EQ(GetActiveWindow(), goalsHwnd);
        EXPECT_TRUE(cues.takeFor(goalsHwnd)) << "the focus rectangles asked for";
        EXPECT_GT(focusDots(printButton()), 20) << "its focus rectangle";
        EXPECT_EQ(focusDots(copyButton()), 0);
        EXPECT_EQ(f.boxes().size(), c.boxes);
    }
    EXPECT_EQ(printed.pagesEnded, 1);
    EXPECT_TRUE(failed.aborted);
}

// No printer: no dialog, a box over the goals window says so. A print the system refuses is
// given up (AbortDoc) and the box says it failed, with the system's reason.
TEST_F(Printing, NoPrinterAndAFailedPrintAreSaidInABox)
{
    typePatient(kFirstPatient);
    openGoals();
    const std::string caption = goals::windowCaption();
    std::vector<HWND> boxOwners;
    dovrina::win32::MessageBoxFunction recordBoxes;
    recordBoxes = dovrina::win32::setMessageBoxFunction(
        [&](const std::string& text, const std::string& boxCaption, dovrina::win32::MessageIcon icon) {
            boxOwners.push_back(GetActiveWindow());
            EXPECT_EQ(icon, dovrina::win32::MessageIcon::None);
            recordBoxes(text, boxCaption, icon);
        });

    answer = [] { return PrinterChoice { { PrintOutcome::Kind::NoPrinter, {} }, nullptr }; };
    pressShortcut(goals::kPrintShortcut);
    ASSERT_TRUE(pumpUntil([this] { return f.boxes().size() == 1; }));
    EXPECT_EQ(f.boxes()[0].text, "Nessuna stampante installata.");
    EXPECT_EQ(f.boxes()[0].caption, caption);

    // The printer runs out of paper at the end of the page.
    Job job;
    answer = [&job] {
        return PrinterChoice { { PrintOutcome::Kind::Printed, {} },
            std::make_unique<BitmapPrinter>(job, ERROR_OUT_OF_PAPER) };
    };
    pressShortcut(goals::kPrintShortcut);
    ASSERT_TRUE(pumpUntil([this] { return f.boxes().size() == 2; }));
    const std::string reason = dovrina::win32::systemReason(ERROR_OUT_OF_PAPER);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(f.boxes()[1].text, "Stampa non riuscita.\n" + reason);
    EXPECT_EQ(f.boxes()[1].caption, caption);
    EXPECT_TRUE(job.aborted);
    EXPECT_EQ(job.documentsEnded, 0);

    // A device context that is no printer's: the system refuses the document itself.
    answer = [] {
        return PrinterChoice { { PrintOutcome::Kind::Printed, {} },
            std::make_unique<Printer>(CreateCompatibleDC(nullptr)) };
    };
    pressShortcut(goals::kPrintShortcut);
    ASSERT_TRUE(pumpUntil([this] { return f.boxes().size() == 3; }));
    EXPECT_EQ(f.boxes()[2].text.rfind("Stampa non riuscita.", 0), 0u) << f.boxes()[2].text;

    for (const HWND owner : boxOwners)
        EXPECT_EQ(owner, goalsWindow().hwnd()) << "each box over the goals window";
    dovrina::win32::setMessageBoxFunction(recordBoxes);
}

// The system's own dialog where no printer is installed (as on this test machine): it says so
// without showing a dialog.
TEST_F(Printing, TheSystemsDialogFindsNoPrinter)
{
    dovrina::win32::setPrintDialogFunction({});
    DWORD needed = 0;
    DWORD count = 0;
    // Only where a dialog would not wait for a user.
    if (const HMODULE spooler = LoadLibraryW(L"winspool.drv")) {
        using Enum = decltype(&EnumPrintersW);
        const auto enumPrinters = dovrina::win32::lookUp<Enum>(spooler, "EnumPrintersW");
        if (enumPrinters)
            enumPrinters(
                PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    }
    if (needed > 0)
        GTEST_SKIP() << "a printer is installed: its dialog would wait for a user";
    typePatient(kFirstPatient);
    openGoals();
    pressShortcut(goals::kPrintShortcut);
    ASSERT_TRUE(pumpUntil([this] { return f.boxes().size() == 1; }));
    EXPECT_EQ(f.boxes()[0].text, "Nessuna stampante installata.");
}
