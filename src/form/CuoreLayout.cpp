/*
 * Builds the window's layout as a table of constants and answers questions about it. The pixel
 * constants run from top to bottom, later ones often derived from earlier ones, and the helpers
 * text(), bar() and numeral() turn them into entries of kControls at compile time. Callers read
 * that table through controls() and find(). What depends on run-time values is worked out on
 * request: marker() starts from the table's marker entry and moves it sideways, and openingPlace()
 * starts from the goals window's placing. Nothing here changes after start-up, so the functions
 * can be called in any order.
 */
#include "form/CuoreLayout.h"

#include "core/Cuore.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dovrina::form::cuore {

namespace {

using enum layout::Kind;
using enum layout::Shown;

constexpr int kWidth = 560;
constexpr int kLineLeft = 8;
constexpr int kLineWidth = kWidth - 2 * kLineLeft;
constexpr int kLineHeight = 13;

constexpr int kHeadingTop = 10;
constexpr int kTreatmentTop = 32;
constexpr int kSecondTop = 56;
// The title's width is derived from this (150 - 8 - 6 = 136, ending 6 px before the field), but
// the "mmHg" label's left is written out as 196, which is 150 + 40 for the field + 6. Moving the
// field means changing that number too.
constexpr int kSecondFieldLeft = 150; // after its title
// The score's lines, or the one line that says why there is none.
constexpr int kSystolicTop = 88;
constexpr int kRiskTop = 108; // a taller font
// The risk line is 20 px high instead of 13, so it ends at 128 and leaves 6 px before this one.
constexpr int kClassTop = 134;
// The scale: six equal bands, the numerals under them, the marker straddling them.
constexpr int kBarsLeft = 16; // room for half a marker at 0 %
constexpr int kBarWidth = 80;
constexpr int kBarsTop = 170;
constexpr int kBarHeight = 13;
constexpr int kNumeralsTop = kBarsTop + kBarHeight + 3;
// The marker's square stands 2 px above the bars, as on the calculator's scale.
constexpr int kMarkerTop = kBarsTop - 2 - layout::kMarkerLook.square.top;
// Measured from the control's left edge, not the square's, and one pixel past the square. With a
// square at left 3 and 7 wide the control would be 11 wide.
constexpr int kMarkerWidth = layout::kMarkerLook.square.left + layout::kMarkerLook.square.width + 1;
constexpr int kMarkerHeight = layout::kMarkerLook.square.top + layout::kMarkerLook.square.height + 1;
// From the scale down each top is built on an earlier one: numerals at 186, this line at 211,
// kWhyTop at 233, kButtonTop at 273, and a client height of 305. Changing kBarsTop moves them all
// together, while the tops above the scale are plain numbers to be adjusted by hand.
constexpr int kFraminghamTop = kNumeralsTop + kLineHeight + 12;
constexpr int kWhyTop = kFraminghamTop + 22;
constexpr int kButtonTop = kWhyTop + 2 * kLineHeight + 14;
constexpr int kButtonHeight = 21;

constexpr Window kWindow {
    .name = "Cuore",
    .clientWidth = kWidth,
    .clientHeight = kButtonTop + kButtonHeight + 11,
};

// Between the goals window's first place and this window's.
constexpr int kGap = 8;

// The ISS charts' colours, from the lowest class to the highest.
constexpr layout::Colour kClassColours[core::cuore::kClasses] = {
    { layout::Colour::Role::Fixed, { 0, 128, 0 } }, // dark green
    { layout::Colour::Role::Fixed, { 146, 208, 80 } }, // light green
    { layout::Colour::Role::Fixed, { 255, 255, 0 } }, // yellow
    { layout::Colour::Role::Fixed, { 255, 165, 0 } }, // orange
    { layout::Colour::Role::Fixed, { 255, 0, 0 } }, // red
    { layout::Colour::Role::Fixed, { 139, 0, 0 } }, // dark red
};

// A full-width line of text. An empty caption marks a line whose text comes from the data at run
// time. A larger font needs its own height, as the default fits the window font only.
constexpr layout::Control text(std::string_view name, std::string_view role, int top,
    std::string_view caption, layout::Shown shown = Always, layout::Font font = layout::Font::Window,
    int height = kLineHeight)
{
    return {
        .kind = Label,
        .name = name,
        .role = role,
        .rect = { kLineLeft, top, kLineWidth, height },
        .caption = caption,
        .font = font,
        .shown = shown,
    };
}

// Band k, 0 to 5, starts at 16 + 80 * k, so band 3 starts at 256. It covers the percentages from
// bound k to bound k + 1, which means kClassBounds needs one entry more than there are classes. As
// kControls is a constant expression, an index outside the names array stops the build.
constexpr layout::Control bar(int k)
{
    constexpr std::string_view names[]
        = { "CuoreBar1", "CuoreBar2", "CuoreBar3", "CuoreBar4", "CuoreBar5", "CuoreBar6" };
    return {
        .kind = Bar,
        .name = names[k],
        .role = "band of a CUORE risk class",
        .rect = { kBarsLeft + k * kBarWidth, kBarsTop, kBarWidth, kBarHeight },
        .background = kClassColours[k],
        .percentFrom = core::cuore::kClassBounds[k],
        .percentTo = core::cuore::kClassBounds[k + 1],
        .shown = WithCompleteData,
    };
}

// Shares its left and width with bar(k), so that centring the text puts the numeral under the
// middle of its band.
constexpr layout::Control numeral(int k)
{
    constexpr std::string_view names[] = { "CuoreNumeral1", "CuoreNumeral2", "CuoreNumeral3", "CuoreNumeral4",
        "CuoreNumeral5", "CuoreNumeral6" };
    return {
        .kind = ScaleText,
        .name = names[k],
        .role = "numeral of a CUORE risk class, under its band",
        .rect = { kBarsLeft + k * kBarWidth, kNumeralsTop, kBarWidth, kLineHeight },
        .caption = kNumerals[k],
        .align = layout::Align::Centre,
        .shown = WithCompleteData,
    };
}

// The order matters, because controls are painted in it: the marker comes after the bands and
// numerals it may overlap. The reason and the systolic line have the same top, 88, which works
// because one is shown with incomplete data and the other with complete data, never both. The
// tabOrder values run 0, 1, 2 in the order of the entries that take focus, so a new input has to
// fit into both sequences.
constexpr auto kControls = std::to_array<layout::Control>({
    text("CuoreHeading", "what the window shows: the CUORE individual score", kHeadingTop, kHeading, Always,
        layout::Font::WindowBold),
    {
        .kind = CheckBox,
        .name = kTreatmentName,
        .role = "whether the patient takes antihypertensive drugs, an input of the score",
        .rect = { kLineLeft, kTreatmentTop, 200, 17 },
        .caption = kTreatmentCaption,
        .hint = "Il paziente assume farmaci antipertensivi",
        .tabOrder = 0,
        .accessibleDescription = "dato del punteggio CUORE",
    },
    {
        .kind = Label,
        .name = "CuoreSecondSystolicLabel",
        .role = "title of the second systolic reading",
        .rect = { kLineLeft, kSecondTop + 4, kSecondFieldLeft - kLineLeft - 6, kLineHeight },
        .caption = kSecondSystolicCaption,
    },
    {
        .kind = Edit,
        .name = kSecondSystolicName,
        .role = "a second systolic reading, mmHg, optional: the score uses the mean of the two",
        .rect = { kSecondFieldLeft, kSecondTop, 40, 21 },
        .hint = "Seconda misura della pressione sistolica in mmHg (facoltativa): si usa la media delle due",
        .tabOrder = 1,
        .maxLength = 3,
        .accessibleName = kSecondSystolicCaption,
        .accessibleDescription = "in mmHg, facoltativa",
    },
    {
        .kind = Label,
        .name = "CuoreSecondSystolicUnit",
        .role = "unit of the second systolic reading",
        .rect = { 196, kSecondTop + 4, 40, kLineHeight },
        .caption = "mmHg",
    },
    text(kReasonName, "why the score is not given, in place of the score's lines", kSystolicTop, {},
        WithIncompleteData),
    text(kSystolicName, "the systolic reading the score uses", kSystolicTop, {}, WithCompleteData),
    text(kRiskName, "the 10-year risk by the CUORE score, one decimal", kRiskTop, {}, WithCompleteData,
        layout::Font::Field, 20),
    text(kClassName, "the risk class of the figure shown", kClassTop, {}, WithCompleteData),
    bar(0),
    bar(1),
    bar(2),
    bar(3),
    bar(4),
    bar(5),
    numeral(0),
    numeral(1),
    numeral(2),
    numeral(3),
    numeral(4),
    numeral(5),
    {
        .kind = Marker,
        .name = kMarkerName,
        .role = "marker of the CUORE figure on the scale of the classes",
        .rect = { kBarsLeft - kMarkerWidth / 2, kMarkerTop, kMarkerWidth, kMarkerHeight },
        .text = layout::kNavy,
        .shown = WithCompleteData,
    },
    text(kFraminghamName, "the 1991 equation's 10-year figure, when the calculator has one", kFraminghamTop,
        {}),
    text("CuoreWhy", "why the two figures differ, first half", kWhyTop, kWhyFirst),
    text("CuoreWhyMore", "why the two figures differ, second half", kWhyTop + kLineHeight + 2, kWhySecond),
    {
        .kind = Button,
        .name = kCopyName,
        .role = "copies the score as text",
        .rect = { kLineLeft, kButtonTop, 60, kButtonHeight },
        .caption = "copia",
        .hint = "Copia il punteggio negli appunti (Ctrl+C)",
        .tabOrder = 2,
        .accessibleDescription = "copia il punteggio negli appunti",
    },
});

} // namespace

std::string_view reasonText(core::cuore::Reason reason)
{
    using enum core::cuore::Reason;
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a Reason is added. None leaves the switch and gets the empty text at the end.
    switch (reason) {
    case None:
        break;
    case Incomplete:
        return kIncomplete;
    case IschaemicHeartDisease:
        return kIschaemic;
    case Age:
        return kAgeRange;
    case Systolic:
        return kSystolicRange;
    case Total:
        return kTotalRange;
    case Hdl:
        return kHdlRange;
    }
    return {};
}

std::string windowCaption()
{
    return "Punteggio CUORE - " + std::string(layout::windowCaption());
}

const Window& window()
{
    return kWindow;
}

std::span<const layout::Control> controls()
{
    // The table has static storage, so the span and pointers to its elements stay valid for the
    // whole run.
    return kControls;
}

const layout::Control* find(std::string_view name)
{
    return layout::findIn(kControls, name);
}

layout::Rect scaleArea()
{
    // Both start at the opposite extreme, so the first scale control replaces them. The bands span
    // 170 to 183 and the numerals 186 to 199; the marker is included because it rises above the
    // bands. The result takes the full client width, so it holds the marker at either end of the
    // scale.
    int top = kWindow.clientHeight;
    int bottom = 0;
    for (const layout::Control& c : kControls) {
        if (c.kind != Bar && c.kind != Marker && c.kind != ScaleText)
            continue;
        top = std::min(top, c.rect.top);
        bottom = std::max(bottom, c.rect.top + c.rect.height);
    }
    return { 0, top, kWindow.clientWidth, bottom - top };
}

layout::Rect marker(int tenths)
{
    // Dereferenced without a test: kControls must keep an entry named kMarkerName.
    const layout::Control& designed = *find(kMarkerName);
    // scalePlace() gives a fraction of the whole scale, here 6 * 80 = 480 px. A fraction of 0.5
    // gives 240, so the centre falls at 16 + 240 = 256.
    const int bandsWidth = core::cuore::kClasses * kBarWidth;
    const int centre
        = kBarsLeft + static_cast<int>(std::lround(core::cuore::scalePlace(tenths) * bandsWidth));
    // The square's centre: its left within the control, and half its width.
    const int squareCentre = layout::kMarkerLook.square.left + layout::kMarkerLook.square.width / 2;
    // Top, width and height stay as designed; only the left follows the figure. The square's
    // centre, not the control's, is put on the figure's place: with a square at left 3 and 7 wide,
    // its centre is 3 + 3 = 6, and a centre of 256 gives a left of 250.
    layout::Rect place = designed.rect;
    place.left = centre - squareCentre;
    return place;
}

layout::Rect openingPlace(
    layout::Rect calculator, int width, int height, layout::Rect workArea, int goalsHeight)
{
    layout::Rect place = goals::openingPlace(calculator, width, height, workArea);
    const int workBottom = workArea.top + workArea.height;
    // The outer max makes the work area's top win when the window is taller than the area, so its
    // title bar stays within reach. With a first top of 100, a goals window 300 high and a work
    // area from 0 to 768, a window 400 high would go to 408 but is moved up to 368; one 800 high
    // would get -32 and is put at 0.
    place.top = std::max(workArea.top, std::min(place.top + goalsHeight + kGap, workBottom - height));
    return place;
}

} // namespace dovrina::form::cuore
