#pragma once

#include "form/Layout.h"

#include <windows.h>

namespace dovrina::win32 {

// A colour of the layout as Windows has it now: fixed ones as they are, the
// others the desktop's own for their role.
inline COLORREF colourOf(const form::layout::Colour& colour)
{
    using Role = form::layout::Colour::Role;
    switch (colour.role) {
    case Role::Fixed:
        return RGB(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
    case Role::WindowText:
        return GetSysColor(COLOR_WINDOWTEXT);
    case Role::Face:
        return GetSysColor(COLOR_BTNFACE);
    case Role::EditBackground:
        return GetSysColor(COLOR_WINDOW);
    case Role::ToolTip:
        return GetSysColor(COLOR_INFOBK);
    }
    return GetSysColor(COLOR_WINDOWTEXT);
}

} // namespace dovrina::win32
