/*
 * Carries a layout control's properties over to a widget, and turns layout rectangles and fonts
 * into Qt's.
 */
#include "qt/Control.h"

#include "qt/Fonts.h"
#include "qt/Text.h"

#include <QWidget>

namespace dovrina::qt {

namespace layout = form::layout;

void applyDesign(QWidget& widget, const layout::Control& design)
{
    widget.setObjectName(toQt(design.name));
    widget.setGeometry(toRect(design.rect));
    // Without a hint of its own, the tooltip of what encloses it shows (Qt asks the parents).
    if (!design.hint.empty())
        widget.setToolTip(toQt(design.hint));
    // An empty text leaves the widget's present value alone; applying another design does not
    // clear it.
    if (!design.accessibleName.empty())
        widget.setAccessibleName(toQt(design.accessibleName));
    if (!design.accessibleDescription.empty())
        widget.setAccessibleDescription(toQt(design.accessibleDescription));
}

QRect toRect(const layout::Rect& r)
{
    // The last two are sizes, not edges: left 10 with width 80 ends at pixel 89.
    return { r.left, r.top, r.width, r.height };
}

QFont fontOf(layout::Font font)
{
    switch (font) {
    case layout::Font::Field:
        return fieldFont();
    case layout::Font::WindowBold: {
        QFont bold = windowFont();
        // When the bold must be faked, the font returned keeps its normal weight.
        if (!windowFontNeedsFakeBold())
            bold.setBold(true);
        return bold;
    }
    case layout::Font::Window:
        break;
    }
    return windowFont();
}

} // namespace dovrina::qt
