#pragma once

#include "win32/Control.h"
#include "win32/Offscreen.h"

#include <string>
#include <string_view>

namespace dovrina::win32 {

// One line of text in the goals window (a heading, the age, the caveat),
// heard by screen readers as a static text named by what it shows, or by the
// name the goals view gives it. Not a Label: a STATIC paints itself at each
// new text, and this one is painted off screen, so a keystroke never flickers.
class GoalsLabel : public Control
{
public:
    // `offset`: where `parent` lies in the client area of the window the layout places it in.
    GoalsLabel(const form::layout::Control& design, HWND parent, int id, POINT offset = { 0, 0 });

    void setText(std::string_view text);
    // The same without asking for any paint, for a window that paints its texts itself; true
    // when the text changed.
    bool write(std::string_view text);
    // The goals window's WM_PAINT: a new text shown is painted here, over this window (the
    // parent clips no children), with the rows' changes, rather than by a paint of its own.
    void paintOver(HDC parentDc, const RECT& update);
    // What a screen reader hears instead of the text; empty: the text.
    void setHeardName(std::string_view name);
    void place(unsigned dpi, const Fonts& fonts) override;
    // Paints it into `dc`, whose origin is its top left.
    void paint(HDC dc) const;

protected:
    std::optional<LRESULT> message(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    std::wstring m_text;
    HWND m_parent;
    bool m_changed = false; // a new text for paintOver
    std::string m_heardName;
    HFONT m_font = nullptr;
    Offscreen m_offscreen; // where it is painted first
};

} // namespace dovrina::win32
