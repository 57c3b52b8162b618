#pragma once

#include "form/Controls.h"
#include "win32/Control.h"

#include <optional>
#include <string>

namespace dovrina::win32 {

// A one-line entry field (EDIT) bound to a form Edit: typed characters go
// through the field's key handler, the user's changes reach the form, and the
// form's writes are shown without coming back as changes. The form's length
// rule binds what the user types and pastes, never the program's writes. A
// text wider than the field shows its start while the field is left, and when
// it is entered with the whole text selected.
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
    // Whether the user may type one more character over the selection.
    bool roomToType() const;
    // The clipboard's first line, as far as it fits over the selection; undoable.
    void paste();

    form::Edit& m_model;
    bool m_showing = false; // the EN_CHANGE of our own write is no user change
    // The selection when the focus went away, given back when it returns unless
    // the text changed or a click placed the caret meanwhile.
    struct Left {
        std::wstring text;
        DWORD start;
        DWORD end;
    };
    std::optional<Left> m_left;
};

} // namespace dovrina::win32
