#include "form/Layout.h"

#include "form/CuoreLayout.h"
#include "form/GoalsLayout.h"

#include "Version.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace dovrina::form::layout {

namespace {

using enum Kind;

constexpr std::string_view kWindowHint = "età  espressa in anni"; // two blanks, as always shown
constexpr std::string_view kPerMmol = "mmol/L";

constexpr Window kWindow {
    .name = "Form1",
    .hint = kWindowHint,
    .left = 207,
    .top = 141,
    .outerWidth = 442,
    .outerHeight = 332,
    .clientWidth = 433,
    .clientHeight = 281,
};

constexpr Control entryField(std::string_view name, std::string_view role, int left, int maxLength,
    std::string_view hint, int tabOrder)
{
    return {
        .kind = Edit,
        .name = name,
        .role = role,
        .rect = { left, 16, 41, 28 },
        .font = Font::Field,
        .background = kEditBackground,
        .hint = hint,
        .tabOrder = tabOrder,
        .maxLength = maxLength,
        // A field's hint is also what a screen reader names it by (Edit1: the window's hint).
        // Reword a hint and the field's accessible name changes with it: the accessibility
        // checks of both front ends find the fields by these words.
        .accessibleName = hint.empty() ? kWindowHint : hint,
        .accessibleDescription = hint.empty() ? kWindowHint : hint,
    };
}

constexpr Control valueLabel(std::string_view name, std::string_view role, int left, std::string_view hint,
    std::string_view field, std::string_view unit)
{
    return {
        .kind = Label,
        .name = name,
        .role = role,
        .rect = { left, 16, 0, 13 },
        .font = Font::WindowBold,
        .text = kMaroon,
        .background = kToolTip,
        .align = Align::Centre,
        .autoSize = true,
        .hint = hint,
        .accessibleDescription = role,
        .describes = field,
        .unit = unit,
    };
}

constexpr Control option(Kind kind, std::string_view name, std::string_view role, int left, int width,
    std::string_view caption, std::string_view hint, int tabOrder, std::string_view accessibleName,
    std::string_view accessibleDescription)
{
    return {
        .kind = kind,
        .name = name,
        .role = role,
        .rect = { left, 8, width, 17 },
        .parent = "GroupBox1",
        .caption = caption,
        .hint = hint,
        .tabOrder = tabOrder,
        .accessibleName = accessibleName,
        .accessibleDescription = accessibleDescription,
    };
}

constexpr Control button(
    std::string_view name, int top, std::string_view caption, std::string_view does, int tabOrder)
{
    // The hint shown is the window's, which says nothing of the button: a
    // screen reader is told what it does instead.
    return {
        .kind = Button,
        .name = name,
        .role = does,
        .rect = { 8, top, 49, 15 },
        .caption = caption,
        .tabOrder = tabOrder,
        .accessibleDescription = does,
    };
}

constexpr Control bar(std::string_view name, Rect rect, Colour colour, int from, int to)
{
    return {
        .kind = Bar,
        .name = name,
        .role = "band of the risk scale",
        .rect = rect,
        .background = colour,
        .percentFrom = from,
        .percentTo = to,
    };
}

// Painting order: later over earlier. The windowed controls (fields, box,
// buttons, report) come last, so they lie over the labels and the scale.
constexpr auto kControls = std::to_array<Control>({
    {
        .kind = Label,
        .name = "Label1",
        .role = "column headings over the entry fields",
        .rect = { 8, 48, 0, 13 },
        .caption = "età                 sistolica          colesterolo            HDL             "
                   "trigliceridi              LDL",
        .text = kMaroon,
        .autoSize = true,
    },
    // The bars' pixel edges are the window's own: they do not follow the
    // marker's 3.76 px per percent exactly. Yellow lies over the green's last 3 px.
    bar("Shape1", { 120, 251, 271, 13 }, kRed, 30, 100),
    bar("Shape2", { 8, 251, 75, 13 }, kLime, 0, 20),
    bar("Shape3", { 80, 251, 40, 13 }, kYellow, 20, 30),
    valueLabel("Label2", "pressione sistolica in kPa", 112, "valore pressione in kpascal", "Edit2", "kPa"),
    valueLabel("Label3", "colesterolo totale in mmol/L", 184, kPerMmol, "Edit3", kPerMmol),
    valueLabel("Label4", "HDL colesterolo in mmol/L", 256, kPerMmol, "Edit4", kPerMmol),
    valueLabel("Label5", "trigliceridemia in mmol/L", 328, kPerMmol, "Edit5", kPerMmol),
    {
        .kind = ScaleText,
        .name = "Label6",
        .role = "numbers of the risk scale, in percent",
        .rect = { 8, 264, 387, 13 },
        .caption = "0                    20          30                    50                             "
                   "75                          100",
    },
    {
        .kind = Marker,
        .name = "Shape4",
        .role = "marker of the 10-year risk on the scale",
        .rect = { 8, 232, 17, 49 },
        .text = kNavy,
    },
    {
        .kind = ScaleText,
        .name = "Label7",
        .role = "title of the risk scale",
        .rect = { 8, 232, 385, 13 },
        .caption = "stima del rischio di eventi cardiovascolari a 10 anni",
        .font = Font::WindowBold,
        .text = kBlue,
        .align = Align::Centre,
    },
    valueLabel("Label8", "LDL colesterolo in mmol/L", 400, kPerMmol, "Edit6", kPerMmol),
    entryField("Edit1", "age, years", 0, 3, {}, 0),
    entryField("Edit2", "systolic pressure, mmHg", 72, 3, "pressione sistolica in mmHg", 1),
    entryField("Edit3", "total cholesterol, mg/dl", 144, 3, "colesterolo totale in mg/dl", 2),
    entryField("Edit4", "HDL cholesterol, mg/dl", 216, 3, "HDL colesterolo in mg/dl", 3),
    entryField("Edit5", "triglycerides, mg/dl", 288, 4, "trigliceridemia in mg/dl", 4),
    entryField("Edit6", "LDL cholesterol, mg/dl; also written with the estimate", 360, 4,
        "LDL colesterolo in mg/dl", 5),
    {
        .kind = GroupBox,
        .name = "GroupBox1",
        .role = "frame around sex and risk factors",
        .rect = { 0, 64, 433, 33 },
        .tabOrder = 6,
        .accessibleName = "sesso e fattori di rischio",
        .accessibleDescription = "sesso del paziente e fattori di rischio",
    },
    // The sex buttons show the window's hint (the age); a screen reader is
    // better told what they choose.
    option(RadioButton, "RadioButton1", "sex: male", 8, 41, "M", {}, 0, "M, sesso maschile",
        "sesso del paziente"),
    option(RadioButton, "RadioButton2", "sex: female", 48, 41, "F", {}, 1, "F, sesso femminile",
        "sesso del paziente"),
    option(CheckBox, "CheckBox1", "current smoker", 144, 57, "fumo", "barrare se attualmente fuma", 2, "fumo",
        "barrare se attualmente fuma"),
    option(CheckBox, "CheckBox2", "diabetes", 216, 65, "diabete", "diabete in atto", 3, "diabete",
        "diabete in atto"),
    option(CheckBox, "CheckBox3", "ECG signs of left-ventricular hypertrophy", 280, 57, "IVS",
        "segni ECG di ipertrofia ventricolare", 4, "IVS", "segni ECG di ipertrofia ventricolare"),
    option(CheckBox, "CheckBox4", "known ischaemic heart disease", 344, 73, "card. isch.",
        "paziente con cardiopatia ischemica", 5, "card. isch.", "paziente con cardiopatia ischemica"),
    button("Button1", 112, "calcola", "calcola il rischio e controlla i valori", 7),
    button("Button2", 144, "azzera", "cancella i valori e il referto", 8),
    button("Button3", 176, "copia", "copia il referto negli appunti", 9),
    button("Button4", 208, "chiudi", "chiude il programma", 10),
    {
        .kind = Memo,
        .name = "Memo1",
        .role = "the report",
        .rect = { 64, 104, 369, 121 },
        .caption = "Memo1", // never seen: emptied at start
        .font = Font::WindowBold,
        .background = kEditBackground,
        .tabOrder = 11,
        // A report is a few hundred characters. The stock Windows edit control (and Wine's)
        // re-wraps a long paragraph in a time that grows much faster than its length: at 3,000
        // units a megabyte's paste still leaves the window answering within 0.5 s.
        .maxLength = 3000,
        .accessibleName = "referto",
        .accessibleDescription
        = "stime del rischio a 5 e a 10 anni, LDL stimato e indicazioni sul trattamento",
    },
});

constexpr auto kMenu = std::to_array<MenuItem>({
    { "opzioni1", {}, "opzioni", {} },
    { "azzera1", "opzioni1", "azzera", "F8" },
    { "calcola1", "opzioni1", "calcola", "F5" },
    { "copia1", "opzioni1", "copia", "Ctrl+C" },
    { "Esci1", "opzioni1", "Esci", "F12" },
    // The side windows, so that a new user finds them.
    { "strumenti1", {}, "strumenti", {} },
    { "obiettivi1", "strumenti1", "obiettivi", goals::kOpenShortcut },
    { "cuore1", "strumenti1", "punteggio CUORE", cuore::kOpenShortcut },
    { "info1", {}, "info", {} },
    { "Dovrina1", "info1", "Dovrina", "F1" },
});

// In the window font a blank is 3 px and a digit 6 px wide, which places them.
constexpr auto kScaleNumbers = std::to_array<ScaleNumber>({
    { 0, 8, 14 },
    { 20, 74, 86 },
    { 30, 116, 128 },
    { 50, 188, 200 },
    { 75, 287, 299 },
    { 100, 377, 395 },
});

} // namespace

std::string_view windowCaption()
{
    static const std::string caption = std::string(kApplicationTitle) + " " + kShortVersion;
    return caption;
}

const Window& window()
{
    return kWindow;
}

std::span<const Control> controls()
{
    return kControls;
}

std::span<const MenuItem> menu()
{
    return kMenu;
}

bool isScaleTitle(const Control& c)
{
    return c.kind == ScaleText && c.font == Font::WindowBold;
}

std::span<const ScaleNumber> scaleNumbers()
{
    return kScaleNumbers;
}

Rect scaleArea()
{
    int top = std::numeric_limits<int>::max();
    int bottom = 0;
    for (const Control& c : kControls) {
        if (c.kind != Bar && c.kind != Marker && c.kind != ScaleText)
            continue;
        top = std::min(top, c.rect.top);
        bottom = std::max(bottom, c.rect.top + c.rect.height);
    }
    return { 0, top, kWindow.clientWidth, bottom - top };
}

std::vector<const Control*> inTabOrder()
{
    auto stops = [](std::string_view parent) {
        std::vector<const Control*> found;
        for (const Control& control : kControls)
            if (control.parent == parent && control.tabOrder >= 0)
                found.push_back(&control);
        std::ranges::sort(found, {}, &Control::tabOrder);
        return found;
    };
    std::vector<const Control*> ordered;
    for (const Control* control : stops({})) {
        ordered.push_back(control);
        if (control->kind == GroupBox)
            for (const Control* inner : stops(control->name))
                ordered.push_back(inner);
    }
    return ordered;
}

std::vector<std::string_view> tabChain()
{
    std::vector<std::string_view> chain;
    for (const Control* control : inTabOrder())
        if (control->kind != GroupBox) // it takes no focus: its own do
            chain.push_back(control->name);
    return chain;
}

const Control* find(std::string_view name)
{
    return findIn(kControls, name);
}

const Control* findIn(std::span<const Control> controls, std::string_view name)
{
    for (const Control& control : controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

bool showsWith(Shown shown, bool complete)
{
    switch (shown) {
    case Shown::Always:
        return true;
    case Shown::WithCompleteData:
        return complete;
    case Shown::WithIncompleteData:
        return !complete;
    }
    return true;
}

std::string_view hintShownOver(const Control& c)
{
    for (const Control* at = &c; at; at = at->parent.empty() ? nullptr : find(at->parent))
        if (!at->hint.empty())
            return at->hint;
    return kWindow.hint;
}

} // namespace dovrina::form::layout
