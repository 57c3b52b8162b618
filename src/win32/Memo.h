#pragma once

#include "form/Controls.h"
#include "win32/Control.h"

#include <string>

namespace dovrina::win32 {

// The report: a multi-line EDIT without border or scroll bars, wrapping at
// its right edge, which keeps CR LF between lines as the form does. The user
// may edit it within the form's limit, which binds only typing and pasting.
class Memo : public Control, public form::MemoPeer
{
public:
    Memo(const form::layout::Control& design, POINT offset, HWND parent, int id, form::Memo& model);
    ~Memo() override;

    void showText(const std::string& text) override;
    void enter() override;
    void selectAll() override;
    void notified(WORD code) override;
    HBRUSH colours(HDC dc) override;

protected:
    std::optional<LRESULT> message(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void showPending() override;

    form::Memo& m_model;
    bool m_showing = false;
    std::wstring m_pendingText; // the form's last text, until showPending()
};

} // namespace dovrina::win32
