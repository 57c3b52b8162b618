#pragma once

#include "form/Controls.h"
#include "form/Layout.h"
#include "win32/Accessibility.h"
#include "win32/Offscreen.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace dovrina::win32 {

class Fonts;

// The coloured 0-100 % scale with its title, numbers and marker, painted by
// one window with GDI so that the marker can be combined with what lies
// beneath it by a bitwise AND (R2_MASKPEN): its white inside leaves the bars
// as they are and its navy outline turns black over them. Items are painted
// in the layout's order; their places are in the client area at 96 dpi.
class RiskScale : public form::ShapePeer
{
public:
    // `area`: the band of the client area the scale covers, at 96 dpi; `offset`: where `parent`
    // lies in that client area.
    RiskScale(
        const form::layout::Rect& area, HWND parent, int id, const Fonts& fonts, POINT offset = { 0, 0 });
    ~RiskScale() override;
    RiskScale(const RiskScale&) = delete;
    RiskScale& operator=(const RiskScale&) = delete;

    HWND hwnd() const { return m_hwnd; }

    void addBar(const form::layout::Control& design);
    void addText(const form::layout::Control& design);
    // The marker follows the place of `model`.
    void addMarker(const form::layout::Control& design, form::Shape& model);
    // A marker that its owner moves (moveLeft) and describes.
    void addMarker(const form::layout::Control& design);

    void moveLeft(int left) override;
    // The marker's new place without a paint of its own, for a window that paints the scale itself.
    void placeMarker(int left) { m_markerLeft = left; }
    void describe(const std::string& description) override;
    // What a screen reader calls the scale, where it has no title of its own.
    void setHeardName(std::string_view name);

    void place(unsigned dpi);
    // Paints the whole scale into `dc`, whose origin is the scale's top left.
    void paint(HDC dc) const;
    // Where the marker leaves pixels, in the scale's own device pixels.
    RECT markerRect() const;

private:
    LRESULT handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    RECT toScale(const form::layout::Rect& rect) const;

    struct Item {
        const form::layout::Control* design;
    };
    form::layout::Rect m_area;
    POINT m_offset;
    const Fonts& m_fonts;
    Accessible m_accessible; // a chart named by its title, described by the risk
    HWND m_hwnd = nullptr;
    unsigned m_dpi = 96;
    std::vector<Item> m_items; // painting order
    const form::layout::Control* m_marker = nullptr;
    form::Shape* m_model = nullptr;
    int m_markerLeft = 0;
    Offscreen m_offscreen; // where it is painted first
};

} // namespace dovrina::win32
