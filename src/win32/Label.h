#pragma once

#include "form/Controls.h"
#include "win32/ColumnText.h"
#include "win32/Control.h"

#include <string>
#include <vector>

namespace dovrina::win32 {

// A caption (STATIC) that paints its own background. Auto-sized labels grow
// to the right from their left edge with their text and, when empty, keep the
// width of one blank, so a coloured label still shows as a small box. Bound
// to a form Label it shows the converted value the form writes.
class Label : public Control, public form::LabelPeer
{
public:
    Label(const form::layout::Control& design, POINT offset, HWND parent, int id, form::Label* model);
    ~Label() override;

    void showCaption(const std::string& caption) override;
    HBRUSH colours(HDC dc) override;
    void place(unsigned dpi, const Fonts& fonts) override;

    // A value label: a screen reader hears the value with its unit as the
    // label's name ("5,69 mmol/L"), and after `field`'s own description.
    // `field` outlives it (the window holds both).
    void setValueOf(Control& field, std::string description);

protected:
    std::optional<LRESULT> message(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void showPending() override;
    void fitWidth();
    void announceValue();

    form::Label* m_model;
    std::wstring m_caption; // the form's, shown by the window once showPending() has run
    HBRUSH m_background = nullptr;
    HFONT m_font = nullptr;
    std::vector<PlacedWord> m_words; // a caption in columns, away from 96 dpi
    Control* m_field = nullptr;
    std::string m_fieldDescription;
};

} // namespace dovrina::win32
