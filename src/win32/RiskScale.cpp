/*
 * Gathers pointers to layout items and paints them in the order they were added, either through an
 * off-screen buffer when its window is asked to paint or straight into a DC given to paint().
 * place() sets the dpi and the window's bounds, on which the conversions in toScale() depend, so
 * it comes before the first useful painting. The marker's place is held apart from its design in
 * m_markerLeft: moveLeft() changes it and invalidates the squares concerned, placeMarker() leaves
 * the repaint to the caller. Title and description go to the accessible object, which handle()
 * asks before it looks at a message itself.
 */
#include "win32/RiskScale.h"

#include "win32/Colours.h"
#include "win32/Dpi.h"
#include "win32/Fonts.h"
#include "win32/ScalePainting.h"
#include "win32/Text.h"
#include "win32/WindowClass.h"

#include <oleacc.h>

#include <optional>
#include <string>
#include <string_view>

namespace dovrina::win32 {

namespace layout = form::layout;

namespace {

constexpr wchar_t kClassName[] = L"DovrinaRiskScale";
// The caption that carries the scale's numbers (layout::scaleNumbers()).
constexpr std::string_view kNumbersLabel = "Label6";

} // namespace

RiskScale::RiskScale(const layout::Rect& area, HWND parent, int id, const Fonts& fonts, POINT offset)
    : m_area(area)
    , m_offset(offset)
    , m_fonts(fonts)
{
    m_accessible.setRole(ROLE_SYSTEM_CHART);
    registerWindowClass(kClassName, windowProcOf<RiskScale, &RiskScale::handle>, nullptr);
    // Created without a size: place() gives the window its bounds once the dpi is known.
    m_hwnd = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
}

RiskScale::~RiskScale()
{
    // The model must not keep a pointer to a peer that is going away.
    if (m_model)
        m_model->attach(nullptr);
    // The window may have gone already, since a parent destroys its children with itself. Clearing
    // the user data first keeps the messages of DestroyWindow from reaching this half-destroyed
    // object.
    if (IsWindow(m_hwnd)) {
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
}

void RiskScale::addBar(const layout::Control& design)
{
    // Only the address is kept, so the design must outlive the scale.
    m_items.push_back({ &design });
}

void RiskScale::addText(const layout::Control& design)
{
    m_items.push_back({ &design });
    // The title says what the scale is.
    if (layout::isScaleTitle(design))
        m_accessible.setName(m_hwnd, design.caption);
}

void RiskScale::addMarker(const layout::Control& design, form::Shape& model)
{
    // Recorded as the marker first, so that the model is attached to a scale that already has a
    // marker to move. m_model stays null for a marker its owner moves, and the destructor then
    // detaches nothing.
    addMarker(design);
    m_model = &model;
    m_model->attach(this);
}

void RiskScale::addMarker(const layout::Control& design)
{
    m_items.push_back({ &design });
    m_marker = &design;
    m_markerLeft = design.rect.left;
}

void RiskScale::moveLeft(int left)
{
    if (left == m_markerLeft)
        return;
    // Taken before m_markerLeft changes, because markerRect() reads it; afterwards the old square
    // could no longer be worked out.
    RECT before = markerRect();
    m_markerLeft = left;
    RECT after = markerRect();
    // Only where the marker was and now is.
    InvalidateRect(m_hwnd, &before, FALSE);
    InvalidateRect(m_hwnd, &after, FALSE);
}

void RiskScale::describe(const std::string& description)
{
    m_accessible.setDescription(m_hwnd, description);
}

void RiskScale::setHeardName(std::string_view name)
{
    m_accessible.setName(m_hwnd, name);
}

void RiskScale::place(unsigned dpi)
{
    m_dpi = dpi;
    m_offscreen.drop();
    // m_area is in client coordinates but the window is placed in its parent: with an area at left
    // 100 and a parent at 80, the window goes to 20, scaled.
    const RECT r
        = scaled({ m_area.left - m_offset.x, m_area.top - m_offset.y, m_area.width, m_area.height }, dpi);
    SetWindowPos(
        m_hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

RECT RiskScale::toScale(const layout::Rect& rect) const
{
    // The item and the area's corner are scaled apart and then subtracted, so the result counts
    // from the scale's own top left: at 192 dpi an item at 30 in an area at 10 gives 60 - 20 = 40.
    // m_offset plays no part, as both are in client coordinates.
    RECT r = scaled(rect, m_dpi);
    const RECT origin = scaled(m_area, m_dpi);
    OffsetRect(&r, -origin.left, -origin.top);
    return r;
}

RECT RiskScale::markerRect() const
{
    // Without a marker the rectangle is empty, and so is what callers invalidate or draw from it.
    if (!m_marker)
        return {};
    const layout::Rect& square = layout::kMarkerLook.square;
    return toScale(
        { m_markerLeft + square.left, m_marker->rect.top + square.top, square.width, square.height });
}

void RiskScale::paint(HDC dc) const
{
    RECT all {};
    GetClientRect(m_hwnd, &all);
    const RECT area = toScale(m_area);
    // The background covers the window's client area and the designed area together, so the
    // designed area is filled even where the window is smaller, as it is before place().
    UnionRect(&all, &all, &area);
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    for (const Item& item : m_items) {
        const layout::Control& c = *item.design;
        switch (c.kind) {
        case layout::Kind::Bar: {
            const RECT r = toScale(c.rect);
            HBRUSH brush = CreateSolidBrush(colourOf(c.background));
            FillRect(dc, &r, brush);
            DeleteObject(brush);
            break;
        }
        case layout::Kind::ScaleText: {
            // Like the labels it stands for, a caption paints its own background.
            RECT r = toScale(c.rect);
            FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
            const HGDIOBJ oldFont = SelectObject(dc, m_fonts.get(c.font));
            SetTextColor(dc, colourOf(c.text));
            const UINT format = DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
            if (c.name == kNumbersLabel) {
                // Each number at its designed place: the blanks of its caption place them only
                // in the 96-dpi window face, and another size gets another face.
                for (const layout::ScaleNumber& number : layout::scaleNumbers()) {
                    // Left and right come from the number's own entry, top and height from the
                    // caption, so the numbers share one line whatever the font.
                    RECT at = toScale({ number.left, c.rect.top, number.right - number.left, c.rect.height });
                    const std::wstring text = std::to_wstring(number.percent);
                    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at, DT_LEFT | format);
                }
            } else {
                const std::wstring text = widen(c.caption);
                const UINT align = c.align == layout::Align::Centre ? DT_CENTER : DT_LEFT;
                DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, align | format);
            }
            // The font belongs to m_fonts: it is put back out of the DC here and not deleted.
            SelectObject(dc, oldFont);
            break;
        }
        case layout::Kind::Marker: {
            // The marker is combined with the pixels already there, so it must come after the bars
            // and texts beneath it in m_items; anything added later would cover it.
            paintMarker(dc, layout::kMarkerLook, markerRect(), m_dpi, colourOf(c.text));
            break;
        }
        default:
            break;
        }
    }
}

LRESULT RiskScale::handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (const std::optional<LRESULT> answer = m_accessible.handle(hwnd, msg, wParam, lParam))
        return *answer;
    if (msg == WM_ERASEBKGND)
        return 1; // all of it is painted below, off screen
    if (msg == WM_PAINT || msg == WM_PRINTCLIENT) {
        // A moved marker asks for two small squares: only those are painted, which under Wine
        // spares most of a keystroke's cost.
        m_offscreen.paintWindow(hwnd, msg, wParam, [this](HDC dc, const RECT& part) {
            // paint() draws every item each time; the clip is what limits the work to the
            // requested part. It is lifted afterwards so that it does not restrict later drawing
            // in the same DC.
            IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
            paint(dc);
            SelectClipRgn(dc, nullptr);
        });
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace dovrina::win32
