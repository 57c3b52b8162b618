#pragma once

#include "form/Controls.h"
#include "win32/Control.h"

namespace dovrina::win32 {

// A one-line entry field (EDIT) bound to a form Edit: typed characters go
// through the field's key handler, the user's changes reach the form, and the
// form's writes are shown without coming back as changes. The length limit
// (EM_LIMITTEXT) binds typing and pasting only, never the program's writes.
class Edit : public Control, public form::EditPeer
{
public:
    Edit(const form::layout::Control& design, POINT offset, HWND parent, int id, form::Edit& model);
    ~Edit() override;

    void showText(const std::string& text) override;
    void enter() override;
    void notified(WORD code) override;
    void place(unsigned dpi, const Fonts& fonts) override;

protected:
    std::optional<LRESULT> message(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    form::Edit& m_model;
    bool m_showing = false; // the EN_CHANGE of our own write is no user change
};

} // namespace dovrina::win32
