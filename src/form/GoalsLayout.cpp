#include "form/GoalsLayout.h"

#include "core/RiskModel.h"

#include <algorithm>
#include <array>
#include <string>

namespace dovrina::form::goals {

namespace {

using enum layout::Kind;

constexpr int kFirstRowTop = 28;
constexpr int kRowStep = 20;

constexpr int slotTop(int slot)
{
    return kFirstRowTop + slot * kRowStep;
}

// Below the last row slot: the age line, the caveat, the copy button, the window's bottom.
constexpr int kAgeTop = slotTop(kRowSlots) + 4;
constexpr int kCaveatTop = kAgeTop + 24;
constexpr int kButtonTop = kCaveatTop + 28;
constexpr int kButtonHeight = 21;

constexpr Window kWindow {
    .name = "Goals",
    .clientWidth = 540,
    .clientHeight = kButtonTop + kButtonHeight + 11,
};

// Between the calculator's frame and the goals window's, when it opens beside it.
constexpr int kOpeningGap = 8;

constexpr RowColumns kRowColumns {
    .label = { 8, 2, 290, 13 },
    .fiveYears = { 300, 2, 50, 13 },
    .tenYears = { 356, 2, 50, 13 },
    .scale = { 422, 0, 102, 17 }, // the bars and half a marker either side
};

// A quarter of the calculator's scale: 383 px of bars become 96.
constexpr int kDivisor = 4;
constexpr int kMiniBarTop = 4;
constexpr int kMiniBarHeight = 9;
// The marker: a small rounded square with the calculator's outline colour.
constexpr int kMiniMarkerWidth = kMiniMarkerLook.square.width;
constexpr int kMiniMarkerHeight = kMiniMarkerLook.square.height;
// The bars stand this far in, so that a marker at 0 % or 100 % shows whole.
constexpr int kMiniBarsInset = kMiniMarkerWidth / 2;

using enum layout::Shown;

constexpr layout::Control text(std::string_view name, std::string_view role, layout::Rect rect,
    std::string_view caption, layout::Align align = layout::Align::Left,
    layout::Font font = layout::Font::Window, layout::Shown shown = Always)
{
    return {
        .kind = Label,
        .name = name,
        .role = role,
        .rect = rect,
        .caption = caption,
        .font = font,
        .align = align,
        .shown = shown,
    };
}

constexpr auto kControls = std::to_array<layout::Control>({
    text("GoalsHeading", "heading of the row labels", { 8, 10, 290, 13 }, kHeading, layout::Align::Left,
        layout::Font::WindowBold),
    text("GoalsFiveYears", "heading of the 5-year risks, percent", { 300, 10, 50, 13 }, kFiveYears,
        layout::Align::Right, layout::Font::WindowBold),
    text("GoalsTenYears", "heading of the 10-year risks, percent", { 356, 10, 50, 13 }, kTenYears,
        layout::Align::Right, layout::Font::WindowBold),
    text("GoalsIncomplete", "shown instead of the rows while the data fail the input test",
        { 8, kFirstRowTop + 2, 520, 13 }, kIncomplete, layout::Align::Left, layout::Font::Window,
        WithIncompleteData),
    text(kAgeLabelName, "title of the cardiovascular age; screen readers hear the age with it",
        { 8, kAgeTop, 290, 13 }, kAgeLabel, layout::Align::Left, layout::Font::Window, WithCompleteData),
    text(kAgeName, "the cardiovascular age in words", { 300, kAgeTop, 106, 13 }, {}, layout::Align::Right,
        layout::Font::Window, WithCompleteData),
    text("GoalsCaveat", "what the estimates assume", { 8, kCaveatTop, 524, 13 }, kCaveat, layout::Align::Left,
        layout::Font::Window, WithCompleteData),
    {
        .kind = Button,
        .name = kCopyName,
        .role = "copies the goals as text",
        .rect = { 8, kButtonTop, 60, kButtonHeight },
        .caption = "copia",
        .hint = "Copia gli obiettivi negli appunti (Ctrl+C)",
        .tabOrder = 0,
        .accessibleDescription = "copia gli obiettivi negli appunti",
    },
    {
        .kind = Button,
        .name = kPrintName,
        .role = "prints the patient sheet through the system's print dialog",
        .rect = { 76, kButtonTop, 60, kButtonHeight },
        .caption = "stampa",
        .hint = "Stampa il foglio per il paziente (Ctrl+P)",
        .tabOrder = 1,
        .accessibleDescription = "stampa il foglio per il paziente",
        .enabled = WithCompleteData,
        .disabledHint = "Per stampare servono dati completi: età 32-72, sistolica, colesterolo, HDL e "
                        "trigliceridi",
    },
});

} // namespace

std::string windowCaption()
{
    return std::string(kHeading) + " - " + std::string(layout::windowCaption());
}

const Window& window()
{
    return kWindow;
}

std::span<const layout::Control> controls()
{
    return kControls;
}

const layout::Control* find(std::string_view name)
{
    return layout::findIn(kControls, name);
}

const RowColumns& rowColumns()
{
    return kRowColumns;
}

layout::Rect rowPart(RowPart part)
{
    switch (part) {
    case RowPart::Label:
        return kRowColumns.label;
    case RowPart::FiveYears:
        return kRowColumns.fiveYears;
    case RowPart::TenYears:
        return kRowColumns.tenYears;
    case RowPart::Scale:
        return kRowColumns.scale;
    }
    return {};
}

int rowTop(int slot)
{
    return slotTop(slot);
}

layout::Rect rowBand(int slot)
{
    return { 0, rowTop(slot), kWindow.clientWidth, kRowStep };
}

int miniScaleDivisor()
{
    return kDivisor;
}

std::vector<MiniBar> miniBars()
{
    // The calculator's bars start at its scale's 0 %, which is the mini scale's left edge.
    int origin = kWindow.clientWidth;
    for (const layout::Control& c : layout::controls())
        if (c.kind == Bar)
            origin = std::min(origin, c.rect.left);
    auto scaled = [](int pixels) { return (pixels + kDivisor / 2) / kDivisor; };
    std::vector<MiniBar> bars;
    for (const layout::Control& c : layout::controls()) {
        if (c.kind != Bar)
            continue;
        const int left = scaled(c.rect.left - origin);
        const int right = scaled(c.rect.left + c.rect.width - origin);
        bars.push_back({ c.name, { kMiniBarsInset + left, kMiniBarTop, right - left, kMiniBarHeight },
            c.background, c.percentFrom, c.percentTo });
    }
    return bars;
}

layout::Rect miniMarker(double rischio10)
{
    // The calculator's marker is a 14 px square 2 px right of its left edge, whose
    // 0 % place is the bars' left edge, 8 px in: its centre stands 1 px right of the bars' left.
    const int centre = kMiniBarsInset + (core::markerLeft(rischio10) + 1 + kDivisor / 2) / kDivisor;
    // Never clipped: whatever the risk (a bad one reads as 0 %), it stays on the mini scale.
    const int left = std::clamp(centre - kMiniMarkerWidth / 2, 0, kRowColumns.scale.width - kMiniMarkerWidth);
    return { left, 0, kMiniMarkerWidth, kMiniMarkerHeight };
}

layout::Rect openingPlace(layout::Rect calculator, int width, int height, layout::Rect workArea)
{
    const int workRight = workArea.left + workArea.width;
    const int workBottom = workArea.top + workArea.height;
    int left = calculator.left + calculator.width + kOpeningGap;
    if (left + width > workRight) {
        const int onTheLeft = calculator.left - kOpeningGap - width;
        left = onTheLeft >= workArea.left ? onTheLeft : workRight - width;
    }
    // A screen narrower or lower than the window: its caption and left edge stay reachable.
    left = std::max(workArea.left, left);
    const int top = std::max(workArea.top, std::min(calculator.top, workBottom - height));
    return { left, top, width, height };
}

} // namespace dovrina::form::goals
