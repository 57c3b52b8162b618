#pragma once

#include "form/GoalsForm.h"
#include "form/Layout.h"
#include "win32/Accessibility.h"
#include "win32/Offscreen.h"

#include <windows.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dovrina::win32 {

class Fonts;

// The goals window's rows: one small native window per row slot, each
// painting the row's label, its two risks and a small copy of the
// calculator's risk scale with the marker ANDed over the bands at the row's
// 10-year risk, as RiskScale paints the big one. A window per row rather than
// one for all: a screen reader then hears each row by itself, named with its
// label and both values.
class GoalsRows
{
public:
    GoalsRows(HWND parent, const Fonts& fonts);
    ~GoalsRows();
    GoalsRows(const GoalsRows&) = delete;
    GoalsRows& operator=(const GoalsRows&) = delete;

    // The first rows.size() slots show them; the others hide.
    void display(const std::vector<form::GoalsRowView>& rows);
    void place(unsigned dpi);

    int rowCount() const { return m_shown; }
    HWND row(int slot) const { return m_rows.at(static_cast<std::size_t>(slot)).hwnd; }
    bool isRow(HWND hwnd) const { return slotOf(hwnd) >= 0; }
    // Paints slot `slot`'s band into `dc`, whose origin is the band's top left.
    void paint(int slot, HDC dc) const;
    // The parent's WM_PAINT: what display() changed in the rows (a row shown, a row's figures) is
    // painted here, all rows in one paint of the parent (which clips no children) rather than a
    // paint of each row's window, each of which costs its own round trips under Wine. `update`:
    // the parent's pixels to paint; the rows' windows paint the same pixels when they are
    // exposed themselves.
    void paintOver(HDC parentDc, const RECT& update);

private:
    struct Row {
        HWND hwnd = nullptr;
        Accessible accessible; // the label with both values; the marker's risk as description
        form::GoalsRowView view;
        bool shown = false;
    };
    LRESULT handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    int slotOf(HWND hwnd) const;
    // Slot `slot`'s window, in the parent's pixels.
    RECT band(int slot) const;
    RECT inRow(const form::layout::Rect& rect, int left = 0, int top = 0) const;
    // Paints what of slot `slot` meets `part` (row pixels) into `dc`.
    void paintPart(int slot, HDC dc, const RECT& part) const;

    HWND m_parent;
    const Fonts& m_fonts;
    std::array<Row, form::goals::kRowSlots> m_rows;
    int m_shown = 0;
    unsigned m_dpi = 96;
    std::vector<form::goals::MiniBar> m_bars;
    std::vector<HBRUSH> m_barBrushes; // m_bars' colours
    Offscreen m_offscreen; // where every row is painted first
    Offscreen m_overParent; // the same, for the parent's paint
    RECT m_changed {}; // what the parent's next paint paints, in its pixels
};

} // namespace dovrina::win32
