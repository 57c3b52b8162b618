/*
 * Resolves a layout colour against the palette passed in, so a result taken from the palette does
 * not follow later changes to it.
 */
#include "qt/Colours.h"

namespace dovrina::qt {

QColor colourOf(const form::layout::Colour& colour, const QPalette& palette)
{
    using Role = form::layout::Colour::Role;
    switch (colour.role) {
    case Role::Fixed:
        return { colour.rgb.red, colour.rgb.green, colour.rgb.blue };
    case Role::WindowText:
        return palette.color(QPalette::WindowText);
    case Role::Face:
        return palette.color(QPalette::Window);
    case Role::EditBackground:
        return palette.color(QPalette::Base);
    case Role::ToolTip:
        return palette.color(QPalette::ToolTipBase);
    }
    // Reached only with a role value outside the cases above.
    return palette.color(QPalette::WindowText);
}

} // namespace dovrina::qt
