/*
 * Makes a native group box with the design's caption; WS_GROUP starts a new arrow-key group there.
 */
#include "win32/GroupBox.h"

#include "win32/Text.h"

namespace dovrina::win32 {

GroupBox::GroupBox(const form::layout::Control& design, POINT offset, HWND parent, int id)
    : Control(design, offset)
{
    create(L"BUTTON", widen(design.caption), BS_GROUPBOX | WS_GROUP, 0, parent, id);
}

} // namespace dovrina::win32
