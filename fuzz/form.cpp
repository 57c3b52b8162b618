// The whole calculator window, TForm1, driven through any sequence of the user's events on fake
// peers and a fake desktop that behave as a toolkit does, with the window's rules checked after
// every event.
//
// Input: events one after another, each a byte (low four bits: the kind; high four: its argument)
// and, for some kinds, the bytes after it. Text controls (argument modulo 7): Edit1-Edit6, Memo1.
//   0, 12-15  a key typed into the focused control: argument 0-9 a digit, 10 "+", 11 "-",
//             12 Backspace, 13 Enter, 14 Shift+Enter, 15 Space
//   1         a key typed into the focused control: the next byte, any Windows-1252 character
//             (9 is Tab, which moves the focus)
//   2         Tab (odd argument: Shift+Tab)
//   3         Delete (argument 0-7), or the CUORE window (argument 8-15): F3, Ctrl+C in it, its
//             "copia", Esc, its box clicked, a digit (the next byte) or Backspace or a letter typed
//             into its second systolic reading
//   4         a text control's whole text selected with the mouse
//   5         a range selected with the mouse in a text control: next bytes, its anchor and its end
//   6         a paste into a text control: the next byte is the length of the UTF-8 text that
//             follows (a byte that is no UTF-8 reads as U+FFFD)
//   7         a click (argument modulo 10): M, F, fumo, diabete, IVS, card. isch., calcola, azzera,
//             copia, chiudi
//   8         a menu command or its key (argument modulo 5): F1, F5, F8, F12, Ctrl+C
//   9         the desktop's decimal symbol becomes "." (even argument) or ","
//   10        the goals window (argument modulo 6): F2, Ctrl+C in it, its "copia", Esc, "stampa" and
//             Ctrl+P (the print dialog accepted on a paper the next byte picks, the print made,
//             failed or without a printer as argument / 6 says)
//   11        a click in a text control: the next byte places the cursor
// F12, "Esci" and "chiudi" close the window: nothing after them is read.
//
// The fake fields keep their text in UTF-16 with a selection, and apply the user's length limit
// as the form decides it (Edit::admitted): a keystroke that does not fit is refused whole, a paste
// inserts what fits, deleting is always allowed; the program's writes are not bound.
//
// Properties, after every event (a failure names the property, the event and the values):
// - no exception escapes a handler;
// - the peers show what the controls hold (fields, value labels, boxes, report, marker, goals);
// - each field's text is within its limit unless the program wrote it: a user edit never leaves a
//   text longer than its limit and the program's last write; the report likewise;
// - fumo, diabete, IVS, card. isch. and maschio are the boxes' states, one sex button checked;
// - eta, sistolica, colesterolo, hdl, trigliceridi are their field's number read with a decimal
//   symbol in force since the text last changed (the current one after a change), and Label2-5
//   show that number in SI units with such a symbol, or nothing when it is not positive;
// - after the user changes Edit6: ldl is its number, Label8 its SI value (two decimals); after a
//   lipid field's change that completes the lipids: Edit6 holds the Friedewald estimate ("nd"
//   when none) and Label8 its SI value (one decimal); otherwise the LDL field and label stay;
//   the LDL label is empty with its field;
// - a change that the cascade rule recalculates on (a box, the other sex, an age 1-72, a positive
//   value in the other fields) runs calcola; F5 shows the first rejected value's message and
//   puts the focus back to that field, or writes the report and moves to it; F8 empties the
//   fields, their labels, the first three boxes and the report, checks M and returns to Edit1;
// - the report (unless the user edited it since the program last wrote it) is, after calcola ran,
//   exactly the core's report for the calculator state (common/ReportOracle.h), otherwise what
//   it was; with a report, the marker stands at markerLeft of its 10-year risk;
// - "copia" and Ctrl+C copy the whole report when there is one; F1 shows the notice; Enter in a
//   field or on a box (but "card. isch.") moves the focus on;
// - F2 opens and raises the goals window, Esc closes it; while it is open its copy is exactly that
//   of a goals window opened afresh on the calculator state, and its copy command copies it;
// - F3 opens and raises the CUORE window, Esc closes it; while it is open it shows what the form
//   holds, and its copy is the score the core gives for the calculator state, the box and the
//   second reading (or the first reason it does not apply); F8 empties the box and the reading,
//   which holds at most three digits and signs;
// - a print with complete data asks the dialog once and builds one page for the paper chosen, all
//   of it on the paper, its hundred people adding up to 100; one that fails or finds no printer
//   says so in a box; with incomplete data nothing is printed.

#include "FuzzInput.h"

#include "common/ReportOracle.h"
#include "core/Cuore.h"
#include "core/Goals.h"
#include "core/NumberReader.h"
#include "core/PatternText.h"
#include "core/PlainText.h"
#include "core/RiskModel.h"
#include "core/Units.h"
#include "form/CuoreForm.h"
#include "form/GoalsForm.h"
#include "form/Layout.h"
#include "form/LengthLimit.h"
#include "form/Page.h"
#include "form/PatientSheet.h"
#include "form/Unit1.h"
#include "form/Windows1252.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

using namespace dovrina::form;
using dovrina::core::Pattern;
using dovrina::core::patternText;
using dovrina::core::readNumber;
using dovrina::core::toSi;

namespace {

// The checks and the conversions are left out of the coverage libFuzzer steers by: what it should
// look for is new behaviour of the window, and their branches would only slow each run down.
#define UNTRACED __attribute__((no_sanitize("coverage")))

constexpr std::array<std::string_view, 2> kSymbols = { ".", "," };
constexpr int kFields = 6;
constexpr int kReport = kFields; // the text control after the six fields
constexpr int kTexts = kFields + 1;

// ---- UTF-8 and UTF-16, as a toolkit converts --------------------------------------------------

UNTRACED void appendUtf16(std::u16string& out, std::string_view utf8)
{
    const std::size_t size = utf8.size();
    for (std::size_t i = 0; i < size;) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t more = 0;
        char32_t c = lead;
        bool valid = true;
        if (lead >= 0xC2 && lead < 0xE0) {
            more = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            more = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            more = 3;
            c = lead & 0x07;
        } else if (lead >= 0x80) {
            valid = false;
        }
        valid = valid && i + more < size;
        for (std::size_t k = 1; valid && k <= more; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no UTF-8.
        valid = valid && !(more == 2 && c < 0x800) && !(more == 3 && (c < 0x10000 || c > 0x10FFFF))
            && !(c >= 0xD800 && c <= 0xDFFF);
        if (!valid) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        i += more + 1;
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
}

UNTRACED void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHigh(char16_t u)
{
    return u >= 0xD800 && u < 0xDC00;
}
bool isLow(char16_t u)
{
    return u >= 0xDC00 && u < 0xE000;
}

// `text` as UTF-8 into `out`; a line break of the report ("\n" in the toolkit) as CR LF.
UNTRACED void assignUtf8(std::string& out, std::u16string_view text, bool crlf)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (crlf && u == u'\n') {
            out += "\r\n";
        } else if (isHigh(u) && i + 1 < text.size() && isLow(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, isHigh(u) || isLow(u) ? 0xFFFD : u);
        }
    }
}

// ---- The fake toolkit --------------------------------------------------------------------------

// A text control's contents as the toolkit holds them: UTF-16, a selection from anchor to cursor.
struct TextBox {
    std::u16string text;
    int anchor = 0;
    int cursor = 0;
    bool written = false; // by the program during the current event

    int size() const { return static_cast<int>(text.size()); }
    int from() const { return std::min(anchor, cursor); }
    int to() const { return std::max(anchor, cursor); }
    void selectAll()
    {
        anchor = 0;
        cursor = size();
    }
    // A place never between the two halves of a surrogate pair.
    int snapped(int at) const
    {
        at = std::clamp(at, 0, size());
        if (at > 0 && at < size() && isHigh(text[static_cast<std::size_t>(at) - 1])
            && isLow(text[static_cast<std::size_t>(at)]))
            ++at;
        return at;
    }
    void replaceSelection(std::u16string_view with)
    {
        const int lo = from();
        text.replace(static_cast<std::size_t>(lo), static_cast<std::size_t>(to() - lo), with);
        anchor = cursor = lo + static_cast<int>(with.size());
    }
    // Backspace (`forward` false) or Delete: the selection, else one character.
    bool erase(bool forward)
    {
        if (anchor == cursor) {
            if (forward ? cursor == size() : cursor == 0)
                return false;
            const auto at = static_cast<std::size_t>(cursor);
            int width = 1;
            if (forward && at + 1 < text.size() && isHigh(text[at]) && isLow(text[at + 1]))
                width = 2;
            if (!forward && at >= 2 && isLow(text[at - 1]) && isHigh(text[at - 2]))
                width = 2;
            anchor = forward ? cursor + width : cursor - width;
        }
        replaceSelection({});
        return true;
    }
    // What the limit admits of `inserted` goes in over the selection; false when nothing does.
    bool insert(std::u16string_view inserted, int limit, Entry entry)
    {
        int n = admitted(limit, size(), to() - from(), static_cast<int>(inserted.size()), entry);
        if (n > 0 && n < static_cast<int>(inserted.size())
            && isHigh(inserted[static_cast<std::size_t>(n) - 1]))
            --n; // never half a pair
        if (n <= 0)
            return false;
        replaceSelection(inserted.substr(0, static_cast<std::size_t>(n)));
        return true;
    }
};

class Harness;

class FieldPeer : public EditPeer
{
public:
    FieldPeer(Harness& harness, Edit& field)
        : m_harness(harness)
        , m_field(field)
    { }
    void showText(const std::string& text) override
    {
        box.text.clear();
        appendUtf16(box.text, text);
        // A write from code puts the cursor at the end and drops the selection.
        box.anchor = box.cursor = box.size();
        box.written = true;
    }
    void enter() override;

    TextBox box;

private:
    Harness& m_harness;
    Edit& m_field;
};

class ReportPeer : public MemoPeer
{
public:
    ReportPeer(Harness& harness, Memo& memo)
        : m_harness(harness)
        , m_memo(memo)
    { }
    // Taken as it comes; the toolkit's text (with "\n" where the form has CR LF) is made from it
    // when the user works on it, as the real report does: calcola writes it several times.
    void showText(const std::string& text) override
    {
        m_shown = text;
        m_stale = true;
        written = true;
    }
    void enter() override;
    void selectAll() override { box().selectAll(); }

    TextBox& box()
    {
        if (m_stale) {
            m_stale = false;
            m_box.text.clear();
            appendUtf16(m_box.text, m_shown);
            std::erase(m_box.text, u'\r');
            // A write from code puts the cursor at the end and drops the selection.
            m_box.anchor = m_box.cursor = m_box.size();
        }
        return m_box;
    }
    // Whether it shows `text` (lines joined with CR LF).
    bool shows(const std::string& text, std::string& scratch)
    {
        if (m_stale)
            return m_shown == text;
        assignUtf8(scratch, m_box.text, true);
        return scratch == text;
    }

    bool written = false; // by the program during the current event

private:
    Harness& m_harness;
    Memo& m_memo;
    TextBox m_box;
    std::string m_shown;
    bool m_stale = false;
};

class LabelShown : public LabelPeer
{
public:
    void showCaption(const std::string& text) override { caption = text; }
    std::string caption;
};

class CheckShown : public CheckPeer
{
public:
    void showChecked(bool state) override { checked = state; }
    bool checked = false;
};

class ShapeShown : public ShapePeer
{
public:
    void moveLeft(int to) override { left = to; }
    void describe(const std::string& text) override { description = text; }
    int left = 0;
    std::string description;
};

class GoalsShown : public GoalsPeer
{
public:
    explicit GoalsShown(GoalsForm& form)
        : m_form(form)
    { }
    void display(const GoalsView& shown) override { view = shown; }
    void bringToFront() override { ++raises; }
    void closeWindow() override
    {
        ++closes;
        m_form.closed();
    }

    // The page is built as a printer would ask for it, on a paper of the fuzzer's choosing.
    PrintOutcome print(std::string_view, const PageSource& source) override
    {
        ++prints;
        sheet = source(paper);
        return outcome;
    }
    void showMessage(const std::string& text, const std::string&) override { box = text; }
    void focus(std::string_view) override { }

    GoalsView view;
    int raises = 0;
    int closes = 0;
    int prints = 0;
    dovrina::form::page::Size paper;
    dovrina::form::page::Page sheet;
    PrintOutcome outcome;
    std::string box;

private:
    GoalsForm& m_form;
};

class CuoreShown : public CuorePeer
{
public:
    explicit CuoreShown(CuoreForm& form)
        : m_form(form)
    { }
    void display(const CuoreView& shown) override { view = shown; }
    void bringToFront() override { ++raises; }
    void closeWindow() override { m_form.closed(); }
    void focus(std::string_view) override { }

    CuoreView view;
    int raises = 0;

private:
    CuoreForm& m_form;
};

class TextShown : public EditPeer
{
public:
    void showText(const std::string& shown) override { text = shown; }
    void enter() override { }
    std::string text;
};

class FakeDesktop : public Desktop
{
public:
    bool shiftDown() const override { return shift; }
    bool moveFocus(bool backward) override;
    void showMessage(const std::string& text, const std::string& caption) override
    {
        ++boxes;
        boxText = text;
        boxCaption = caption;
    }
    void copyToClipboard(const std::string& text) override
    {
        clipboard = text;
        ++copies;
    }
    std::string decimalSymbol() const override
    {
        return std::string(kSymbols[static_cast<std::size_t>(symbol)]);
    }
    void closeWindow() override { ++closes; }
    Date today() const override { return { 2026, 12, 31 }; }

    // A control Tab visits, in order, and what Tab does on landing there.
    struct Stop {
        Component* control = nullptr;
        TextBox* field = nullptr; // a field: Tab selects its whole text
        const CheckShown* sexButton = nullptr; // only the checked one is a stop
    };
    std::vector<Stop> chain;
    Component* focus = nullptr;
    bool shift = false;
    int symbol = 0; // into kSymbols
    int boxes = 0;
    std::string boxText;
    std::string boxCaption;
    std::string clipboard;
    int copies = 0;
    int closes = 0;
};

bool FakeDesktop::moveFocus(bool backward)
{
    const auto at = std::ranges::find(chain, focus, &Stop::control);
    if (at == chain.end())
        return false;
    const std::size_t size = chain.size();
    auto index = static_cast<std::size_t>(at - chain.begin());
    for (std::size_t step = 0; step < size; ++step) {
        index = backward ? (index + size - 1) % size : (index + 1) % size;
        const Stop& stop = chain[index];
        if (stop.sexButton && !stop.sexButton->checked)
            continue;
        focus = stop.control;
        if (stop.field)
            stop.field->selectAll();
        return true;
    }
    return false;
}

// ---- Checks ------------------------------------------------------------------------------------

UNTRACED bool same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (a != a && b != b);
}

// Resets the calculator state before the window is built on it.
struct FreshState {
    FreshState() { resetCalculatorState(); }
};

// What a field's text was after the last event, and what the form may have made of it.
struct FieldTrack {
    std::string text;
    unsigned symbols = 1; // bit s: kSymbols[s] has been in force since the text last changed
    std::array<double, 2> value {}; // the text read with each symbol
    std::array<std::string, 2> label {}; // its value label's caption with each symbol
    int cap = 0; // the longest the user may leave the text
};

enum class Pressed { None, Calcola, Azzera, Copia, Notice };

class Harness
{
public:
    Harness();
    void run(fuzz::Bytes& in);

    void focusOn(Component* control) { desktop.focus = control; }

private:
    void event(fuzz::Bytes& in);
    void typeKey(char key, bool shift);
    void tab(bool backward);
    void deleteKey();
    void focusText(int t);
    void userEdited(int t);
    void press(Button* button);

    void check();
    void trackFields();
    void checkLength();
    void checkShown();
    void checkStates();
    void checkLdl();
    void checkCommands();
    void checkReport();
    void checkGoals();
    void checkCuore();
    void cuoreEvent(int which, fuzz::Bytes& in);
    std::string expectedCuoreCopy() const;
    void checkPrint();
    [[noreturn]] void fail(const char* property, const std::string& details) const;

    Edit* field(int t) const { return fields[static_cast<std::size_t>(t)]; }
    TextBox& box(int t)
    {
        return t == kReport ? report->box() : fieldPeers[static_cast<std::size_t>(t)]->box;
    }
    int textIndex(const Component* control) const;
    const std::string& symbol() const { return symbols[static_cast<std::size_t>(desktop.symbol)]; }
    oracle::ReportValues stateValues() const;
    std::string expectedCaption(int t, int s) const;

    FreshState fresh;
    FakeDesktop desktop;
    TForm1 form { desktop };
    GoalsForm goals { desktop };
    GoalsShown goalsPeer { goals };
    CuoreForm cuore { desktop };
    CuoreShown cuorePeer { cuore };
    CheckShown treatmentPeer;
    TextShown secondSystolicPeer;
    std::array<Edit*, kFields> fields;
    std::array<std::unique_ptr<FieldPeer>, kFields> fieldPeers;
    std::unique_ptr<ReportPeer> report;
    std::array<Label*, 5> labels; // Label2-Label5, Label8
    std::array<LabelShown, 5> labelPeers;
    std::array<CheckBox*, 4> checkBoxes;
    std::array<RadioButton*, 2> sexButtons;
    std::array<CheckShown, 6> checkPeers; // the boxes, then the sex buttons
    ShapeShown markerPeer;
    std::array<std::string, 2> symbols { std::string(kSymbols[0]), std::string(kSymbols[1]) };

    // What the current event did, for the checks after it.
    int eventIndex = 0;
    const char* eventName = "start";
    int userField = -1; // the text control the user changed
    bool mustRecalculate = false; // the cascade rule recalculates on this change
    bool enterMovedOn = false;
    Component* focusBefore = nullptr;
    Pressed pressed = Pressed::None;
    bool goalsCopied = false;
    bool goalsOpened = false;
    bool goalsClosing = false;
    bool goalsPrinting = false;
    bool cuoreOpened = false;
    bool cuoreCopied = false;
    int cuoreRaisesBefore = 0;
    int printsBefore = 0;
    int runsBefore = 0;
    int boxesBefore = 0;
    int copiesBefore = 0;
    int raisesBefore = 0;
    int goalsClosesBefore = 0;
    std::string ldlTextBefore;
    std::string ldlLabelBefore;

    // What the checks keep between events.
    std::array<FieldTrack, kFields> tracks;
    int reportCap = 0;
    std::string reportText; // Memo1's, after the last event
    bool reportKnown = true; // false once the user edits the report, until the program writes it
    std::string expectedReport;
    int expectedMarker = 0;
    std::string expectedDescription;
    bool goalsFresh = false; // the goals' copy was compared since the state last changed
    oracle::ReportValues goalsState;
    int goalsSymbol = 0;
    std::string scratch;
    bool closed = false;
};

void FieldPeer::enter()
{
    m_harness.focusOn(&m_field);
    box.selectAll();
}

void ReportPeer::enter()
{
    m_harness.focusOn(&m_memo);
}

Harness::Harness()
{
    fields = { form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6 };
    labels = { form.Label2, form.Label3, form.Label4, form.Label5, form.Label8 };
    checkBoxes = { form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4 };
    sexButtons = { form.RadioButton1, form.RadioButton2 };
    for (int t = 0; t < kFields; ++t) {
        fieldPeers[static_cast<std::size_t>(t)] = std::make_unique<FieldPeer>(*this, *field(t));
        field(t)->attach(fieldPeers[static_cast<std::size_t>(t)].get());
    }
    report = std::make_unique<ReportPeer>(*this, *form.Memo1);
    form.Memo1->attach(report.get());
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->attach(&labelPeers[i]);
    for (std::size_t i = 0; i < checkBoxes.size(); ++i)
        checkBoxes[i]->attach(&checkPeers[i]);
    for (std::size_t i = 0; i < sexButtons.size(); ++i)
        sexButtons[i]->attach(&checkPeers[checkBoxes.size() + i]);
    form.Shape4->attach(&markerPeer);
    goals.attach(&goalsPeer);
    goals.follow(form);
    cuore.attach(&cuorePeer);
    cuore.follow(form);
    cuore.treatment().attach(&treatmentPeer);
    cuore.secondSystolic().attach(&secondSystolicPeer);

    static const std::vector<std::string_view> tabChain = layout::tabChain();
    for (std::string_view name : tabChain) {
        FakeDesktop::Stop stop { form.component(name) };
        if (const int t = textIndex(stop.control); t >= 0 && t < kFields)
            stop.field = &box(t);
        for (std::size_t i = 0; i < sexButtons.size(); ++i)
            if (stop.control == sexButtons[i])
                stop.sexButton = &checkPeers[checkBoxes.size() + i];
        desktop.chain.push_back(stop);
    }

    for (int t = 0; t < kFields; ++t) {
        FieldTrack& track = tracks[static_cast<std::size_t>(t)];
        track.cap = field(t)->maxLength();
        track.label[0] = expectedCaption(t, 0);
    }
    reportCap = form.Memo1->maxLength();
    expectedMarker = form.Shape4->left();
    // The window is shown: its first activation.
    form.activated();
    check();
}

int Harness::textIndex(const Component* control) const
{
    for (int t = 0; t < kFields; ++t)
        if (control == field(t))
            return t;
    return control == form.Memo1 ? kReport : -1;
}

UNTRACED oracle::ReportValues Harness::stateValues() const
{
    return {
        .eta = eta,
        .sistolica = sistolica,
        .colesterolo = colesterolo,
        .hdl = hdl,
        .trigliceridi = trigliceridi,
        .ldl = ldl,
        .maschio = maschio,
        .fumo = fumo,
        .diabete = diabete,
        .ivs = ivs,
        .cardIsch = card_isch,
        .ldlStimabile = ldl_stimabile,
    };
}

// The caption the value label of field `t` shows for its text read with symbol `s`.
UNTRACED std::string Harness::expectedCaption(int t, int s) const
{
    static constexpr std::array<long double, kFields> factors = { 0, dovrina::core::kKPaPerMmHg,
        dovrina::core::kCholesterolMmolPerMgDl, dovrina::core::kCholesterolMmolPerMgDl,
        dovrina::core::kTriglyceridesMmolPerMgDl, dovrina::core::kCholesterolMmolPerMgDl };
    const double value = tracks[static_cast<std::size_t>(t)].value[static_cast<std::size_t>(s)];
    if (t == 0 || !(value > 0))
        return {};
    return patternText(toSi(value, factors[static_cast<std::size_t>(t)]), Pattern::TwoDecimals,
        kSymbols[static_cast<std::size_t>(s)]);
}

UNTRACED void Harness::fail(const char* property, const std::string& details) const
{
    fuzz::fail(property,
        "after event " + std::to_string(eventIndex) + " (" + eventName + "), symbol \"" + symbol()
            + "\": " + details);
}

#define FORM_CHECK(condition, property, details)                                                             \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            fail(property, details);                                                                         \
    } while (0)

// ---- Events ------------------------------------------------------------------------------------

void Harness::run(fuzz::Bytes& in)
{
    while (!in.empty() && !closed) {
        ++eventIndex;
        userField = -1;
        mustRecalculate = enterMovedOn = goalsCopied = goalsOpened = goalsClosing = goalsPrinting = false;
        cuoreOpened = cuoreCopied = false;
        cuoreRaisesBefore = cuorePeer.raises;
        pressed = Pressed::None;
        focusBefore = desktop.focus;
        runsBefore = form.calcolaRuns;
        boxesBefore = desktop.boxes;
        copiesBefore = desktop.copies;
        raisesBefore = goalsPeer.raises;
        goalsClosesBefore = goalsPeer.closes;
        ldlTextBefore = form.Edit6->text();
        ldlLabelBefore = form.Label8->caption();
        for (auto& peer : fieldPeers)
            peer->box.written = false;
        report->written = false;
        try {
            event(in);
        } catch (const std::exception& e) {
            fail("no exception escapes a handler", e.what());
        } catch (...) {
            fail("no exception escapes a handler", "(not a std::exception)");
        }
        check();
    }
}

void Harness::event(fuzz::Bytes& in)
{
    const std::uint8_t code = in.byte();
    const int argument = code >> 4;
    switch (code & 0x0F) {
    case 1: {
        const auto key = static_cast<char>(in.byte());
        if (key == '\t')
            tab(false);
        else
            typeKey(key, false);
        break;
    }
    case 2:
        tab((argument & 1) != 0);
        break;
    case 3:
        if (argument >= 8) {
            cuoreEvent(argument - 8, in);
            break;
        }
        eventName = "Delete";
        deleteKey();
        break;
    case 4: {
        eventName = "whole text selected";
        const int t = argument % kTexts;
        focusText(t);
        box(t).selectAll();
        break;
    }
    case 5: {
        eventName = "range selected";
        const int t = argument % kTexts;
        focusText(t);
        TextBox& b = box(t);
        b.anchor = b.snapped(in.byte() % (b.size() + 1));
        b.cursor = b.snapped(in.byte() % (b.size() + 1));
        break;
    }
    case 6: {
        eventName = "paste";
        const int t = argument % kTexts;
        focusText(t);
        const std::string pasted = in.text(in.byte());
        std::u16string text;
        appendUtf16(text, pasted);
        if (t == kReport) {
            // The report's toolkit keeps a line break as "\n".
            std::u16string lines;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                    continue;
                lines += text[i] == u'\r' ? u'\n' : text[i];
            }
            text = lines;
        }
        const int limit = t == kReport ? form.Memo1->maxLength() : field(t)->maxLength();
        if (box(t).insert(text, limit, Entry::Pasted))
            userEdited(t);
        break;
    }
    case 7: {
        const int which = argument % 10;
        if (which < 2) {
            eventName = "sex button clicked";
            RadioButton* button = sexButtons[static_cast<std::size_t>(which)];
            focusOn(button);
            mustRecalculate = !button->checked();
            button->userChecked();
        } else if (which < 6) {
            eventName = "box clicked";
            CheckBox* box = checkBoxes[static_cast<std::size_t>(which - 2)];
            focusOn(box);
            mustRecalculate = true;
            box->userToggled(!box->checked());
        } else {
            eventName = "button clicked";
            Button* button = std::array { form.Button1, form.Button2, form.Button3,
                form.Button4 }[static_cast<std::size_t>(which - 6)];
            focusOn(button);
            press(button);
        }
        break;
    }
    case 8: {
        eventName = "menu command";
        const int which = argument % 5;
        if (which == 0) {
            pressed = Pressed::Notice;
            form.Dovrina1->userClicked();
        } else if (which == 1) {
            pressed = Pressed::Calcola;
            form.calcola1->userClicked();
        } else if (which == 2) {
            pressed = Pressed::Azzera;
            form.azzera1->userClicked();
        } else if (which == 3) {
            form.Esci1->userClicked();
        } else {
            pressed = Pressed::Copia;
            form.copia1->userClicked();
        }
        break;
    }
    case 9:
        eventName = "decimal symbol";
        desktop.symbol = argument & 1;
        // The desktop says its settings changed: the side windows follow.
        form.decimalSymbolChanged();
        break;
    case 10: {
        eventName = "goals window";
        const int which = argument % 6;
        if (which >= 4) {
            static constexpr dovrina::form::page::Size kPapers[]
                = { { 210, 297 }, { 215.9, 279.4 }, { 148, 210 }, { 100, 150 }, { 420, 594 }, { 60, 60 } };
            goalsPeer.paper = kPapers[in.byte() % std::size(kPapers)];
            using enum PrintOutcome::Kind;
            static constexpr PrintOutcome::Kind kOutcomes[] = { Printed, Failed, NoPrinter };
            goalsPeer.outcome = { kOutcomes[argument / 6], argument / 6 == 1 ? "motivo" : "" };
            goalsPrinting = true;
            printsBefore = goalsPeer.prints;
            if (which == 4)
                goals.printButton().userClicked();
            else
                goals.print();
        } else if (which == 0) {
            goalsOpened = true;
            goals.open();
        } else if (goals.isOpen() && which == 3) {
            goalsClosing = true;
            goals.close();
        } else if (goals.isOpen()) {
            goalsCopied = true;
            if (which == 1)
                goals.copy();
            else
                goals.copyButton().userClicked();
        }
        break;
    }
    case 11: {
        eventName = "click in a text";
        const int t = argument % kTexts;
        focusText(t);
        TextBox& b = box(t);
        b.anchor = b.cursor = b.snapped(in.byte() % (b.size() + 1));
        break;
    }
    default: {
        static constexpr std::array<char, 16> keys
            = { '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '+', '-', '\b', '\r', '\r', ' ' };
        typeKey(keys[static_cast<std::size_t>(argument)], argument == 14);
        break;
    }
    }
    closed = desktop.closes != 0;
}

void Harness::focusText(int t)
{
    focusOn(t == kReport ? static_cast<Component*>(form.Memo1) : field(t));
}

void Harness::tab(bool backward)
{
    eventName = backward ? "Shift+Tab" : "Tab";
    desktop.moveFocus(backward);
}

// The user changed text control `t`: the toolkit reports its whole text.
void Harness::userEdited(int t)
{
    userField = t;
    assignUtf8(scratch, box(t).text, t == kReport);
    if (t == kReport) {
        form.Memo1->userChanged(scratch);
        return;
    }
    // A change the cascade recalculates on: an age the live handler takes, a positive value.
    const double value = readNumber(scratch, symbol());
    mustRecalculate = scratch != field(t)->text() && (t == 0 ? value > 0 && value <= 72 : value > 0);
    field(t)->userChanged(scratch);
}

void Harness::press(Button* button)
{
    if (button == form.Button1)
        pressed = Pressed::Calcola;
    else if (button == form.Button2)
        pressed = Pressed::Azzera;
    else if (button == form.Button3)
        pressed = Pressed::Copia;
    button->userClicked();
}

// A typed character, as the focused control's key handler and then the control take it.
void Harness::typeKey(char key, bool shift)
{
    eventName = "key typed";
    desktop.shift = shift;
    Component* target = desktop.focus;
    const int t = textIndex(target);
    if (t >= 0 && t < kFields) {
        Edit* edit = field(t);
        const bool enter = key == '\r';
        if (edit->userTyped(key)) {
            TextBox& b = box(t);
            const char16_t unit = fromWindows1252(key);
            const bool printable = unit >= 0x20 && unit != 0x7F && !(unit >= 0x80 && unit < 0xA0);
            if (key == '\b' ? b.erase(false)
                            : printable && b.insert({ &unit, 1 }, edit->maxLength(), Entry::Typed))
                userEdited(t);
        } else {
            enterMovedOn = enter;
        }
    } else if (t == kReport) {
        // The report has no key handler: Enter breaks the line.
        TextBox& b = box(t);
        const char16_t unit = key == '\r' ? u'\n' : fromWindows1252(key);
        const bool printable
            = unit == u'\n' || (unit >= 0x20 && unit != 0x7F && !(unit >= 0x80 && unit < 0xA0));
        if (key == '\b' ? b.erase(false)
                        : printable && b.insert({ &unit, 1 }, form.Memo1->maxLength(), Entry::Typed))
            userEdited(t);
    } else if (auto* box = dynamic_cast<CheckBox*>(target)) {
        const bool enter = key == '\r';
        const bool kept = box->userTyped(key);
        if (kept && key == ' ') {
            mustRecalculate = true;
            box->userToggled(!box->checked());
        }
        enterMovedOn = enter && box != form.CheckBox4;
    } else if (auto* button = dynamic_cast<RadioButton*>(target)) {
        const bool enter = key == '\r';
        if (button->userTyped(key) && key == ' ') {
            mustRecalculate = !button->checked();
            button->userChecked();
        }
        enterMovedOn = enter;
    } else if (auto* push = dynamic_cast<Button*>(target)) {
        if (key == ' ' || key == '\r')
            press(push);
    }
    desktop.shift = false;
}

void Harness::cuoreEvent(int which, fuzz::Bytes& in)
{
    eventName = "CUORE window";
    Edit& reading = cuore.secondSystolic();
    // What a one-line field does with a key its handler lets through: the limit refuses a key
    // that does not fit; Backspace takes the last character.
    auto typeIntoReading = [&](char key) {
        if (!reading.userTyped(key))
            return;
        std::string text = reading.text();
        if (key == '\b') {
            if (text.empty())
                return;
            text.pop_back();
        } else if (reading.admitted(static_cast<int>(text.size()), 0, 1, Entry::Typed) == 0) {
            return;
        } else {
            text += key;
        }
        secondSystolicPeer.text = text; // the toolkit's field shows what the user typed
        reading.userChanged(text);
    };
    switch (which) {
    case 0:
        cuoreOpened = true;
        cuore.open();
        break;
    case 1:
    case 2:
        cuoreCopied = true;
        if (which == 1)
            cuore.copy();
        else
            cuore.copyButton().userClicked();
        break;
    case 3:
        cuore.close();
        break;
    case 4:
        treatmentPeer.checked = !cuore.treatment().checked(); // the toolkit's box shows the click
        cuore.treatment().userToggled(treatmentPeer.checked);
        break;
    case 5:
        typeIntoReading(static_cast<char>('0' + in.byte() % 10));
        break;
    case 6:
        typeIntoReading('\b');
        break;
    default:
        typeIntoReading(static_cast<char>('a' + in.byte() % 26));
        break;
    }
}

void Harness::deleteKey()
{
    const int t = textIndex(desktop.focus);
    if (t >= 0 && box(t).erase(true))
        userEdited(t);
}

// ---- The checks after every event --------------------------------------------------------------

UNTRACED void Harness::check()
{
    trackFields();
    checkLength();
    checkShown();
    checkStates();
    checkLdl();
    checkCommands();
    checkReport();
    checkGoals();
    checkCuore();
}

UNTRACED void Harness::trackFields()
{
    const int s = desktop.symbol;
    for (int t = 0; t < kFields; ++t) {
        FieldTrack& track = tracks[static_cast<std::size_t>(t)];
        const auto us = static_cast<std::size_t>(s);
        if (field(t)->text() != track.text) {
            track.text = field(t)->text();
            track.symbols = 0;
        }
        if (!(track.symbols & (1u << s))) {
            track.symbols |= 1u << s;
            track.value[us] = readNumber(track.text, kSymbols[us]);
            track.label[us] = expectedCaption(t, s);
        }
    }

    // The stored values and the value labels, read with a symbol in force since the text changed.
    const std::array<double, 5> stored = { eta, sistolica, colesterolo, hdl, trigliceridi };
    for (int t = 0; t < 5; ++t) {
        const FieldTrack& track = tracks[static_cast<std::size_t>(t)];
        const double value = stored[static_cast<std::size_t>(t)];
        bool valueFound = false;
        bool labelFound = t == 0;
        for (std::size_t k = 0; k < kSymbols.size(); ++k) {
            if (!(track.symbols & (1u << k)))
                continue;
            valueFound = valueFound || same(value, track.value[k]);
            labelFound = labelFound || labels[static_cast<std::size_t>(t) - 1]->caption() == track.label[k];
        }
        FORM_CHECK(valueFound,
            "a field's value is its text read with a decimal symbol in force since it changed",
            "field Edit" + std::to_string(t + 1) + " " + fuzz::quoted(track.text) + " holds "
                + fuzz::shown(value) + ", read with \".\" " + fuzz::shown(readNumber(track.text, "."))
                + ", with \",\" " + fuzz::shown(readNumber(track.text, ",")));
        FORM_CHECK(labelFound, "a value label shows its field's value in SI units (empty when not positive)",
            "field Edit" + std::to_string(t + 1) + " " + fuzz::quoted(track.text) + ", Label"
                + std::to_string(t + 1) + " "
                + fuzz::quoted(labels[static_cast<std::size_t>(t) - 1]->caption()) + ", expected "
                + fuzz::quoted(track.label[(track.symbols & (1u << s)) ? s : 1 - s]));
    }
}

UNTRACED void Harness::checkLength()
{
    for (int t = 0; t < kFields; ++t) {
        FieldTrack& track = tracks[static_cast<std::size_t>(t)];
        const int length = utf16Length(field(t)->text());
        const int limit = field(t)->maxLength();
        if (!box(t).written)
            FORM_CHECK(length <= track.cap,
                "a user edit never leaves a field past its limit and the program's text",
                "field Edit" + std::to_string(t + 1) + " " + fuzz::quoted(field(t)->text()) + ", "
                    + std::to_string(length) + " units, limit " + std::to_string(limit) + ", allowed "
                    + std::to_string(track.cap));
        track.cap = std::max(limit, length);
    }
    const std::string& text = form.Memo1->text();
    if (text == reportText && !report->written)
        return;
    // The toolkit counts a line break as one unit.
    int length = utf16Length(text);
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        --length;
    if (!report->written)
        FORM_CHECK(length <= reportCap,
            "a user edit never leaves the report past its limit and the program's text",
            std::to_string(length) + " units, allowed " + std::to_string(reportCap));
    reportCap = std::max(form.Memo1->maxLength(), length);
}

UNTRACED void Harness::checkShown()
{
    for (int t = 0; t < kFields; ++t) {
        assignUtf8(scratch, box(t).text, false);
        FORM_CHECK(scratch == field(t)->text(), "a field shows the text the form holds",
            "field Edit" + std::to_string(t + 1) + " holds " + fuzz::quoted(field(t)->text()) + ", shows "
                + fuzz::quoted(scratch));
    }
    if (form.Memo1->text() != reportText || report->written || userField == kReport) {
        FORM_CHECK(report->shows(form.Memo1->text(), scratch), "the report shows the text the form holds",
            "holds " + fuzz::quoted(form.Memo1->text()) + ", shows " + fuzz::quoted(scratch));
    }
    for (std::size_t i = 0; i < labels.size(); ++i)
        FORM_CHECK(labelPeers[i].caption == labels[i]->caption(),
            "a value label shows the caption the form holds",
            labels[i]->name() + " holds " + fuzz::quoted(labels[i]->caption()) + ", shows "
                + fuzz::quoted(labelPeers[i].caption));
    for (std::size_t i = 0; i < checkBoxes.size(); ++i)
        FORM_CHECK(checkPeers[i].checked == checkBoxes[i]->checked(), "a box shows the state the form holds",
            checkBoxes[i]->name());
    for (std::size_t i = 0; i < sexButtons.size(); ++i)
        FORM_CHECK(checkPeers[checkBoxes.size() + i].checked == sexButtons[i]->checked(),
            "a sex button shows the state the form holds", sexButtons[i]->name());
    FORM_CHECK(markerPeer.left == form.Shape4->left() && markerPeer.description == form.Shape4->description(),
        "the marker shows the place and description the form holds",
        std::to_string(markerPeer.left) + " " + fuzz::quoted(markerPeer.description) + " against "
            + std::to_string(form.Shape4->left()) + " " + fuzz::quoted(form.Shape4->description()));
    if (goals.isOpen())
        FORM_CHECK(goalsPeer.view == goals.view(), "the goals window shows the view its form holds", "");
}

UNTRACED void Harness::checkStates()
{
    FORM_CHECK(fumo == form.CheckBox1->checked() && diabete == form.CheckBox2->checked()
            && ivs == form.CheckBox3->checked() && card_isch == form.CheckBox4->checked(),
        "fumo, diabete, ivs and card_isch are their boxes' states",
        "fumo " + std::to_string(fumo) + ", diabete " + std::to_string(diabete) + ", ivs "
            + std::to_string(ivs) + ", card_isch " + std::to_string(card_isch));
    FORM_CHECK(form.RadioButton1->checked() != form.RadioButton2->checked()
            && maschio == form.RadioButton1->checked(),
        "one sex button is checked and maschio is M's",
        "M " + std::to_string(form.RadioButton1->checked()) + ", F "
            + std::to_string(form.RadioButton2->checked()) + ", maschio " + std::to_string(maschio));
}

UNTRACED void Harness::checkLdl()
{
    const std::string& sym = symbol();
    const std::string& ldlText = form.Edit6->text();
    const std::string& ldlLabel = form.Label8->caption();
    FORM_CHECK(!ldlText.empty() || ldlLabel.empty(), "the LDL label is empty with its field",
        "Label8 " + fuzz::quoted(ldlLabel));

    if (userField == 5 && ldlText != ldlTextBefore) {
        const double typed = readNumber(ldlText, sym);
        const std::string label = typed > 0
            ? patternText(toSi(typed, dovrina::core::kCholesterolMmolPerMgDl), Pattern::TwoDecimals, sym)
            : std::string();
        FORM_CHECK(same(ldl, typed) && ldlLabel == label,
            "a user change of the LDL field stores it and shows its SI value",
            "Edit6 " + fuzz::quoted(ldlText) + ", ldl " + fuzz::shown(ldl) + ", Label8 "
                + fuzz::quoted(ldlLabel) + ", expected " + fuzz::quoted(label));
        if (typed > 0)
            FORM_CHECK(ldl_stimabile == dovrina::core::friedewaldApplies(trigliceridi),
                "a positive LDL typed sets ldl_stimabile from the triglycerides",
                "trigliceridi " + fuzz::shown(trigliceridi) + ", ldl_stimabile "
                    + std::to_string(ldl_stimabile));
        return;
    }
    const bool changedLipid = userField >= 2 && userField <= 4 && mustRecalculate;
    if (changedLipid && userField == 4)
        FORM_CHECK(ldl_stimabile == dovrina::core::friedewaldApplies(trigliceridi),
            "a positive triglycerides value sets ldl_stimabile",
            "trigliceridi " + fuzz::shown(trigliceridi) + ", ldl_stimabile " + std::to_string(ldl_stimabile));
    if (changedLipid && !(colesterolo <= 0 || hdl <= 0 || trigliceridi <= 0)) {
        using namespace dovrina::core;
        const double estimate
            = friedewaldApplies(trigliceridi) ? friedewald(colesterolo, hdl, trigliceridi) : 0;
        const std::string text = estimate > 0 ? plainText(estimate, sym) : std::string("nd");
        const double shown = ldlTextBefore != text ? readNumber(text, sym) : estimate;
        const std::string label = patternText(toSi(shown, kCholesterolMmolPerMgDl), Pattern::OneDecimal, sym);
        FORM_CHECK(ldlText == text && ldlLabel == label,
            "a lipid change that completes the lipids writes the LDL estimate and its SI value",
            "colesterolo " + fuzz::shown(colesterolo) + ", hdl " + fuzz::shown(hdl) + ", trigliceridi "
                + fuzz::shown(trigliceridi) + ": Edit6 " + fuzz::quoted(ldlText) + " (was "
                + fuzz::quoted(ldlTextBefore) + "), Label8 " + fuzz::quoted(ldlLabel) + ", expected "
                + fuzz::quoted(text) + " and " + fuzz::quoted(label));
        // Unless the last calcola read the field back, ldl is what calcola_ldl left.
        if (!passesInputTest(eta, sistolica, colesterolo, hdl, trigliceridi))
            FORM_CHECK(same(ldl, shown), "without a report, ldl is the estimate the LDL label shows",
                "ldl " + fuzz::shown(ldl) + ", expected " + fuzz::shown(shown));
        return;
    }
    if (pressed != Pressed::Azzera)
        FORM_CHECK(ldlText == ldlTextBefore && ldlLabel == ldlLabelBefore,
            "the LDL field and its label change only with the lipids, the LDL typed, or azzera",
            "Edit6 " + fuzz::quoted(ldlTextBefore) + " -> " + fuzz::quoted(ldlText) + ", Label8 "
                + fuzz::quoted(ldlLabelBefore) + " -> " + fuzz::quoted(ldlLabel));
}

UNTRACED void Harness::checkCommands()
{
    const int runs = form.calcolaRuns - runsBefore;
    FORM_CHECK(!mustRecalculate || runs > 0,
        "the cascade recalculates on a box, the other sex, a usable value",
        "calcola ran " + std::to_string(runs) + " times");

    if (enterMovedOn)
        FORM_CHECK(desktop.focus != focusBefore, "Enter in a field or on a box moves the focus on", "");

    if (pressed == Pressed::Calcola) {
        const std::array<std::string_view, 6> texts = { form.Edit1->text(), form.Edit2->text(),
            form.Edit3->text(), form.Edit4->text(), form.Edit5->text(), form.Edit6->text() };
        const oracle::Calcola done = oracle::calcola(texts,
            { .maschio = form.RadioButton1->checked(),
                .fumo = form.CheckBox1->checked(),
                .diabete = form.CheckBox2->checked(),
                .ivs = form.CheckBox3->checked(),
                .cardIsch = form.CheckBox4->checked() },
            symbol());
        if (done.errorField != 0) {
            Edit* back = field(done.errorField - 1);
            FORM_CHECK(desktop.boxes == boxesBefore + 1 && desktop.boxText == done.message
                    && desktop.boxCaption == "Errore in fase input" && runs == 0 && desktop.focus == back
                    && box(done.errorField - 1).from() == 0
                    && box(done.errorField - 1).to() == box(done.errorField - 1).size(),
                "F5 names the first rejected value and returns to its field, whole text selected",
                "expected field " + std::to_string(done.errorField) + " " + fuzz::quoted(done.message) + "; "
                    + std::to_string(desktop.boxes - boxesBefore) + " boxes, last "
                    + fuzz::quoted(desktop.boxText) + ", calcola ran " + std::to_string(runs));
        } else {
            FORM_CHECK(desktop.boxes == boxesBefore && runs > 0 && form.Memo1->text() == done.report
                    && desktop.focus == form.Memo1,
                "F5 with every value accepted writes the report and moves to it",
                "report " + fuzz::quoted(form.Memo1->text()) + ", expected " + fuzz::quoted(done.report));
            FORM_CHECK(ldl_stimabile == dovrina::core::friedewaldApplies(trigliceridi),
                "F5 sets ldl_stimabile from the triglycerides", "trigliceridi " + fuzz::shown(trigliceridi));
        }
    } else if (pressed == Pressed::Azzera) {
        bool empty = form.CheckBox1->checked() || form.CheckBox2->checked() || form.CheckBox3->checked()
            || !form.RadioButton1->checked() || !form.Memo1->text().empty();
        for (int t = 0; t < kFields; ++t)
            empty = empty || !field(t)->text().empty();
        for (const Label* label : labels)
            empty = empty || !label->caption().empty();
        FORM_CHECK(!empty && desktop.focus == form.Edit1,
            "F8 empties the fields, their labels, fumo, diabete, IVS and the report, checks M, returns to "
            "age",
            "");
    } else if (pressed == Pressed::Copia) {
        const std::string& text = form.Memo1->text();
        FORM_CHECK(text.empty() ? desktop.copies == copiesBefore
                                : desktop.copies == copiesBefore + 1 && desktop.clipboard == text
                    && box(kReport).from() == 0 && box(kReport).to() == box(kReport).size(),
            "copia copies the whole report, selected, when there is one",
            "report " + fuzz::quoted(text) + ", clipboard " + fuzz::quoted(desktop.clipboard));
    } else if (pressed == Pressed::Notice) {
        FORM_CHECK(desktop.boxes == boxesBefore + 1
                && desktop.boxCaption == std::string(layout::windowCaption()) + " - Avviso",
            "F1 shows the notice", fuzz::quoted(desktop.boxCaption));
    } else {
        FORM_CHECK(desktop.boxes == boxesBefore, "only F1 and a rejected F5 show a box",
            fuzz::quoted(desktop.boxText));
    }
}

UNTRACED void Harness::checkReport()
{
    const std::string& sym = symbol();
    if (pressed == Pressed::Azzera) {
        expectedReport.clear();
        reportKnown = true;
    }
    if (form.calcolaRuns != runsBefore) {
        dovrina::core::RiskEstimate risk;
        expectedReport = oracle::report(stateValues(), sym, &risk);
        reportKnown = true;
        if (!expectedReport.empty()) {
            expectedMarker = dovrina::core::markerLeft(risk.p10);
            expectedDescription
                = "rischio a 10 anni: " + patternText(risk.p10, Pattern::TwoDecimals, sym) + " %";
            const double fieldLdl = readNumber(form.Edit6->text(), sym);
            FORM_CHECK(same(rischio10, risk.p10) && same(ldl, fieldLdl)
                    && ldl_immesso == (!ldl_stimabile && ldl > 0),
                "a report stores its 10-year risk, the LDL field's number and whether it was typed in",
                "rischio10 " + fuzz::shown(rischio10) + " (" + fuzz::shown(risk.p10) + "), ldl "
                    + fuzz::shown(ldl) + " (" + fuzz::shown(fieldLdl) + "), ldl_immesso "
                    + std::to_string(ldl_immesso));
        }
    }
    if (userField == kReport)
        reportKnown = false;
    if (reportKnown)
        FORM_CHECK(form.Memo1->text() == expectedReport,
            "the report is the core's for the calculator state after calcola, and stays until the next",
            "report " + fuzz::quoted(form.Memo1->text()) + ", expected " + fuzz::quoted(expectedReport)
                + "; eta " + fuzz::shown(eta) + ", sistolica " + fuzz::shown(sistolica) + ", colesterolo "
                + fuzz::shown(colesterolo) + ", hdl " + fuzz::shown(hdl) + ", trigliceridi "
                + fuzz::shown(trigliceridi) + ", ldl " + fuzz::shown(ldl) + ", ldl_stimabile "
                + std::to_string(ldl_stimabile));
    FORM_CHECK(form.Shape4->left() == expectedMarker && form.Shape4->description() == expectedDescription,
        "the marker stands at markerLeft of the last report's 10-year risk",
        std::to_string(form.Shape4->left()) + " " + fuzz::quoted(form.Shape4->description()) + ", expected "
            + std::to_string(expectedMarker) + " " + fuzz::quoted(expectedDescription));
    if (reportText != form.Memo1->text())
        reportText = form.Memo1->text();
}

UNTRACED bool sameValues(const oracle::ReportValues& a, const oracle::ReportValues& b)
{
    return same(a.eta, b.eta) && same(a.sistolica, b.sistolica) && same(a.colesterolo, b.colesterolo)
        && same(a.hdl, b.hdl) && same(a.trigliceridi, b.trigliceridi) && a.maschio == b.maschio
        && a.fumo == b.fumo && a.diabete == b.diabete && a.ivs == b.ivs;
}

UNTRACED void Harness::checkPrint()
{
    namespace page = dovrina::form::page;
    const bool complete = goals.isOpen() && goals.view().complete;
    FORM_CHECK(goalsPeer.prints == printsBefore + (complete ? 1 : 0),
        "a print asks the dialog once with complete data, never without", "");
    if (!complete)
        return;
    const page::Page& sheet = goalsPeer.sheet;
    const page::Size paper = goalsPeer.paper;
    auto on
        = [&paper](double x, double y) { return x >= 0 && x <= paper.width && y >= 0 && y <= paper.height; };
    bool allOn = sheet.size == paper;
    std::string last;
    for (const page::Item& item : sheet.items) {
        if (const auto* t = std::get_if<page::Text>(&item)) {
            allOn = allOn && on(t->x, t->baseline) && t->points > 0;
            last = t->text;
        } else if (const auto* shape = std::get_if<page::Shape>(&item)) {
            allOn = allOn && on(shape->box.left, shape->box.top)
                && on(shape->box.left + shape->box.width, shape->box.top + shape->box.height);
        } else if (const auto* line = std::get_if<page::Line>(&item)) {
            allOn = allOn && on(line->x1, line->y1) && on(line->x2, line->y2);
        }
    }
    FORM_CHECK(allOn, "the page lies on the paper chosen", "");
    FORM_CHECK(last == dovrina::form::sheet::footer(), "the page ends with its footer", fuzz::quoted(last));
    const dovrina::form::sheet::People people = dovrina::form::sheet::people(goals.view());
    FORM_CHECK(people.eventsAnyway >= 0 && people.spared >= 0 && people.unaffected >= 0
            && people.eventsAnyway + people.spared + people.unaffected == 100,
        "the hundred people add up to 100", "");
    using enum PrintOutcome::Kind;
    const std::string_view said = goalsPeer.outcome.kind == NoPrinter ? "Nessuna stampante installata."
        : goalsPeer.outcome.kind == Failed                            ? "Stampa non riuscita.\nmotivo"
                                                                      : "";
    FORM_CHECK(goalsPeer.box == said, "a print that fails says so, one that works says nothing",
        fuzz::quoted(goalsPeer.box));
    goalsPeer.box.clear();
}

UNTRACED void Harness::checkGoals()
{
    if (goalsPrinting)
        checkPrint();
    if (goalsOpened)
        FORM_CHECK(goals.isOpen() && goalsPeer.raises == raisesBefore + 1,
            "F2 opens the goals window and raises it", "");
    if (!goals.isOpen()) {
        goalsFresh = false;
        return;
    }
    const oracle::ReportValues now = stateValues();
    if (goalsFresh && !goalsCopied && sameValues(now, goalsState) && goalsSymbol == desktop.symbol)
        return;
    const std::string expected = oracle::goalsCopy(symbol());
    const std::string copied = goals.copyText();
    FORM_CHECK(copied == expected,
        "the goals window's copy is that of one opened afresh on the calculator state",
        "copy " + fuzz::quoted(copied) + ", expected " + fuzz::quoted(expected));
    if (goalsCopied)
        FORM_CHECK(desktop.copies == copiesBefore + 1 && desktop.clipboard == expected,
            "the goals window copies its text", "clipboard " + fuzz::quoted(desktop.clipboard));

    goalsFresh = true;
    goalsState = now;
    goalsSymbol = desktop.symbol;
}

// The copy the CUORE window must make, from the core alone.
UNTRACED std::string Harness::expectedCuoreCopy() const
{
    namespace score = dovrina::core::cuore;
    const double second = readNumber(cuore.secondSystolic().text(), symbol());
    const score::Values values { eta, sistolica, second, colesterolo, hdl, card_isch };
    std::string text(cuore::kCopyHeading);
    if (const score::Reason why = score::reason(values); why != score::Reason::None)
        return text + "\r\n" + std::string(cuore::reasonText(why));
    const bool treated = cuore.treatment().checked();
    const int systolic = score::systolicUsed(sistolica, second);
    const int tenths = score::shownTenths(score::risk10(
        { maschio, score::wholeYears(eta), systolic, colesterolo, hdl, fumo, diabete, treated }));
    text += "\r\nRischio a 10 anni\t" + score::tenthsText(tenths, symbol()) + " %";
    text += "\r\nClasse di rischio\t" + std::string(cuore::kClassTexts[score::riskClass(tenths) - 1]);
    text += "\r\nPressione sistolica usata\t" + std::to_string(systolic) + " mmHg";
    text += std::string("\r\nTerapia antipertensiva\t") + (treated ? "sì" : "no");
    if (dovrina::core::passesInputTest(eta, sistolica, colesterolo, hdl, trigliceridi))
        text += "\r\nFramingham 1991 a 10 anni\t"
            + dovrina::core::goalRiskText(dovrina::core::estimateRisk(riskInputs()).p10, symbol()) + " %";
    return text;
}

UNTRACED void Harness::checkCuore()
{
    const std::string& reading = cuore.secondSystolic().text();
    FORM_CHECK(treatmentPeer.checked == cuore.treatment().checked() && secondSystolicPeer.text == reading,
        "the CUORE window's box and reading show what they hold", fuzz::quoted(secondSystolicPeer.text));
    FORM_CHECK(reading.size() <= 3 && reading.find_first_not_of("0123456789+-") == std::string::npos,
        "the second systolic reading holds at most three digits and signs", fuzz::quoted(reading));
    if (pressed == Pressed::Azzera)
        FORM_CHECK(
            !cuore.treatment().checked() && reading.empty(), "F8 empties the CUORE window's inputs", "");
    if (cuoreOpened)
        FORM_CHECK(cuore.isOpen() && cuorePeer.raises == cuoreRaisesBefore + 1,
            "F3 opens the CUORE window and raises it", "");
    if (!cuore.isOpen())
        return;
    FORM_CHECK(cuorePeer.view == cuore.view(), "the CUORE window shows what its form holds", "");
    const std::string expected = expectedCuoreCopy();
    const std::string copied = cuore.copyText();
    FORM_CHECK(copied == expected, "the CUORE window's copy is the core's score for the calculator state",
        "copy " + fuzz::quoted(copied) + ", expected " + fuzz::quoted(expected));
    if (cuoreCopied)
        FORM_CHECK(desktop.clipboard == expected, "the CUORE window copies its text",
            "clipboard " + fuzz::quoted(desktop.clipboard));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Bytes in(data, size);
    Harness harness;
    harness.run(in);
    return 0;
}
