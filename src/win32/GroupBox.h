#pragma once

#include "win32/Control.h"

namespace dovrina::win32 {

// The frame around the sex and risk-factor options; it takes no focus.
class GroupBox : public Control
{
public:
    GroupBox(const form::layout::Control& design, POINT offset, HWND parent, int id);
};

} // namespace dovrina::win32
