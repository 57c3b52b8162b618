/*
 * Each row is a small child window that remembers the view it last showed, so a new list costs
 * only the painting of what differs. display() gathers the differing rectangles in m_changed and
 * invalidates the parent alone; the parent's WM_PAINT then calls paintOver(), which draws them
 * over the row windows. A row window that is exposed paints itself through handle() instead. Both
 * ways end in paintPart(), which works in the row's own pixels. The windows are made with no size,
 * so place() must run before they can be seen.
 */
#include "win32/GoalsRows.h"

#include "win32/Colours.h"
#include "win32/Dpi.h"
#include "win32/Fonts.h"
#include "win32/ScalePainting.h"
#include "win32/Text.h"
#include "win32/WindowClass.h"

#include <oleacc.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace dovrina::win32 {

namespace layout = form::layout;
namespace goals = form::goals;

namespace {

constexpr wchar_t kRowClass[] = L"DovrinaGoalsRow";

void drawText(HDC dc, std::wstring_view text, RECT r, UINT align)
{
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r,
        align | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

void setPlace(HWND hwnd, const RECT& r)
{
    // SWP_NOZORDER keeps the slots in the order they were made, which screen readers rely on.
    SetWindowPos(
        hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

GoalsRows::GoalsRows(HWND parent, const Fonts& fonts)
    : m_parent(parent)
    , m_fonts(fonts)
    , m_bars(goals::miniBars())
{
    for (const goals::MiniBar& bar : m_bars)
        m_barBrushes.push_back(CreateSolidBrush(colourOf(bar.colour)));
    registerWindowClass(kRowClass, windowProcOf<GoalsRows, &GoalsRows::handle>, nullptr);
    for (Row& row : m_rows) {
        row.accessible.setRole(ROLE_SYSTEM_LISTITEM);
        // Hidden until it has a row to show; made in slot order, which is the order screen readers walk.
        row.hwnd = CreateWindowExW(
            0, kRowClass, L"", WS_CHILD, 0, 0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), this);
    }
}

GoalsRows::~GoalsRows()
{
    // The parent may already have destroyed its children, hence IsWindow. Clearing the user data
    // first keeps the messages of DestroyWindow away from this object.
    for (Row& row : m_rows)
        if (IsWindow(row.hwnd)) {
            SetWindowLongPtrW(row.hwnd, GWLP_USERDATA, 0);
            DestroyWindow(row.hwnd);
        }
    for (HBRUSH brush : m_barBrushes)
        DeleteObject(brush);
}

void GoalsRows::display(const std::vector<form::GoalsRowView>& rows)
{
    // Rows beyond the last slot are dropped.
    const int shown = static_cast<int>(std::min(rows.size(), m_rows.size()));
    RECT changed {}; // in the parent's pixels: all rows' changes, painted by the parent at once
    for (int slot = 0; slot < goals::kRowSlots; ++slot) {
        Row& row = m_rows[static_cast<std::size_t>(slot)];
        if (slot >= shown) {
            if (row.shown)
                ShowWindow(row.hwnd, SW_HIDE);
            // The old view stays, so a slot shown again is compared with the name and description
            // last given to its accessible object.
            row.shown = false;
            continue;
        }
        const form::GoalsRowView& next = rows[static_cast<std::size_t>(slot)];
        if (row.shown && next == row.view)
            continue;
        if (next.accessibleName != row.view.accessibleName)
            row.accessible.setName(row.hwnd, next.accessibleName);
        if (next.scaleDescription != row.view.scaleDescription)
            row.accessible.setDescription(row.hwnd, next.scaleDescription);
        const RECT at = band(slot);
        if (!row.shown) {
            row.view = next;
            row.shown = true;
            // Never the focus: it updates while the calculator is typed in. Painted with the
            // other rows' changes, not by a paint of its own.
            SetWindowPos(row.hwnd, nullptr, 0, 0, 0, 0,
                SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            UnionRect(&changed, &changed, &at);
            continue;
        }
        // Needs the old view, so row.view is replaced only after this loop.
        for (const goals::RowPart part : form::changedParts(&row.view, next)) {
            RECT r = inRow(goals::rowPart(part));
            OffsetRect(&r, at.left, at.top);
            // The union is one bounding rectangle: changes in slots 0 and 2 can take in slot 1 as
            // well, which paintOver() then repaints too.
            UnionRect(&changed, &changed, &r);
        }
        row.view = next;
    }
    m_shown = shown;
    if (IsRectEmpty(&changed))
        return;
    // Added to what is still waiting, as display() may run again before the parent paints.
    UnionRect(&m_changed, &m_changed, &changed);
    // Without RDW_ERASE the class brush blanks nothing first; paintOver() fills the background off
    // screen.
    RedrawWindow(m_parent, &changed, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
}

void GoalsRows::place(unsigned dpi)
{
    m_dpi = dpi;
    m_offscreen.drop();
    m_overParent.drop();
    // Hidden slots are placed too, because display() shows them without moving or sizing them.
    for (int slot = 0; slot < goals::kRowSlots; ++slot) {
        const HWND hwnd = m_rows[static_cast<std::size_t>(slot)].hwnd;
        setPlace(hwnd, band(slot));
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

RECT GoalsRows::inRow(const layout::Rect& rect, int left, int top) const
{
    // The shift is added before scaling, so both are rounded together: left 10 shifted by 20 at
    // 144 dpi gives 30 * 144 / 96 = 45.
    return scaled({ rect.left + left, rect.top + top, rect.width, rect.height }, m_dpi);
}

void GoalsRows::paint(int slot, HDC dc) const
{
    const layout::Rect band = goals::rowBand(slot);
    paintPart(slot, dc, inRow({ 0, 0, band.width, band.height }));
}

void GoalsRows::paintPart(int slot, HDC dc, const RECT& part) const
{
    const Row& row = m_rows.at(static_cast<std::size_t>(slot));
    if (!row.shown)
        return;
    const goals::RowColumns& columns = goals::rowColumns();
    // Touching edges do not count: 0 to 10 and 10 to 20 have no pixel in common.
    const auto meets = [&part](const RECT& r) {
        RECT common {};
        return IntersectRect(&common, &part, &r) != FALSE;
    };
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ oldFont = SelectObject(dc, m_fonts.get(layout::Font::Window));
    const std::pair<const layout::Rect&, const std::string&> texts[] = {
        { columns.label, row.view.label },
        { columns.fiveYears, row.view.fiveYears },
        { columns.tenYears, row.view.tenYears },
    };
    for (const auto& [rect, text] : texts) {
        const RECT r = inRow(rect);
        // The pairs hold references, so the address tells the label's column from the two figures;
        // with copied rectangles the label would be right-aligned too.
        if (meets(r))
            drawText(dc, widen(text), r, &rect == &columns.label ? DT_LEFT : DT_RIGHT);
    }
    SelectObject(dc, oldFont);

    // The bands, then the marker ANDed over them: white leaves them as they
    // are and the navy outline turns black over them, as on the big scale.
    const layout::Rect& scale = columns.scale;
    if (!meets(inRow(scale)))
        return;
    // The bands must be laid down afresh before the marker, since ANDing it over an old one would
    // leave both visible.
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        const RECT r = inRow(m_bars[i].rect, scale.left, scale.top);
        FillRect(dc, &r, m_barBrushes[i]);
    }
    const layout::Rect& square = goals::kMiniMarkerLook.square;
    // With marker.left 30, square.left 2 and scale.left 200 the square starts at 232, or 348 at
    // 144 dpi.
    const RECT at = inRow(
        { row.view.marker.left + square.left, row.view.marker.top + square.top, square.width, square.height },
        scale.left, scale.top);
    paintMarker(dc, goals::kMiniMarkerLook, at, m_dpi, colourOf(layout::kNavy));
}

RECT GoalsRows::band(int slot) const
{
    return scaled(goals::rowBand(slot), m_dpi);
}

void GoalsRows::paintOver(HDC parentDc, const RECT& update)
{
    // Only what display() left to it: the rows paint themselves when they are exposed.
    RECT todo {};
    const bool any = IntersectRect(&todo, &update, &m_changed) != FALSE;
    // Emptied even when nothing meets the update, so a later paint does not repeat it.
    m_changed = {};
    if (!any)
        return;
    RECT client {};
    GetClientRect(m_parent, &client);
    HDC memory = m_overParent.dc(parentDc, { client.right, client.bottom });
    for (int slot = 0; slot < goals::kRowSlots; ++slot) {
        if (!m_rows[static_cast<std::size_t>(slot)].shown)
            continue;
        const RECT at = band(slot);
        RECT part {};
        if (!IntersectRect(&part, &todo, &at))
            continue;
        // In the row's own pixels, as its window paints them.
        OffsetRect(&part, -at.left, -at.top);
        POINT old {};
        // For a band at top 60 and a change from 70 to 80, part runs from 10 to 20 and this origin
        // puts it back at 70. It is restored before BitBlt, whose source is given in the parent's
        // pixels.
        SetViewportOrgEx(memory, at.left, at.top, &old);
        FillRect(memory, &part, GetSysColorBrush(COLOR_BTNFACE));
        paintPart(slot, memory, part);
        SetViewportOrgEx(memory, old.x, old.y, nullptr);
        BitBlt(parentDc, at.left + part.left, at.top + part.top, part.right - part.left,
            part.bottom - part.top, memory, at.left + part.left, at.top + part.top, SRCCOPY);
    }
}

int GoalsRows::slotOf(HWND hwnd) const
{
    for (std::size_t slot = 0; slot < m_rows.size(); ++slot)
        if (m_rows[slot].hwnd == hwnd)
            return static_cast<int>(slot);
    return -1;
}

LRESULT GoalsRows::handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A row's handle is stored only once CreateWindowExW returns, so its creation messages find no
    // slot.
    const int slot = slotOf(hwnd);
    if (slot < 0) // while it is made
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (const std::optional<LRESULT> answer
        = m_rows[static_cast<std::size_t>(slot)].accessible.handle(hwnd, msg, wParam, lParam))
        return *answer;
    switch (msg) {
    case WM_ERASEBKGND:
        return 1; // all of it is painted off screen
    case WM_PAINT:
    case WM_PRINTCLIENT:
        // A keystroke changes a row's numbers and marker: only those are painted.
        m_offscreen.paintWindow(hwnd, msg, wParam, [this, slot](HDC dc, const RECT& part) {
            FillRect(dc, &part, GetSysColorBrush(COLOR_BTNFACE));
            paintPart(slot, dc, part);
        });
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace dovrina::win32
