#pragma once

#include "form/Controls.h"
#include "form/Layout.h"

#include <QRadioButton>

namespace dovrina::qt {

// One of the exclusive buttons in one parent, showing a form RadioButton.
// Only the checked button of the group is a tab stop; the others still take
// the focus from a click or from the group box's arrow keys.
class RadioButton : public QRadioButton, public form::CheckPeer
{
    Q_OBJECT
public:
    explicit RadioButton(form::RadioButton& model, QWidget* parent = nullptr);
    // Takes its place, name, hint, accessible name and caption from its control in the layout.
    void design(const form::layout::Control& design);
    ~RadioButton() override;

    void showChecked(bool checked) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void updateTabStops();
    form::RadioButton& m_model;
};

} // namespace dovrina::qt
