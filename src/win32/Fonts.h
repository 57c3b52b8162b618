#pragma once

#include "form/Layout.h"

#include <windows.h>

namespace dovrina::win32 {

// The window's three fonts, made by face name at the window's dpi: "MS Sans
// Serif" 11 px (regular and bold; at another dpi scalable faces of its kind
// that have a real bold) and "Tahoma" 16 px bold for the fields.
class Fonts
{
public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Makes them anew for `dpi`; the old ones go.
    void create(unsigned dpi);
    HFONT get(form::layout::Font role) const;

private:
    void release();
    HFONT m_window = nullptr;
    HFONT m_windowBold = nullptr;
    HFONT m_field = nullptr;
};

} // namespace dovrina::win32
