#pragma once

#include "form/Controls.h"
#include "form/Layout.h"

#include <QCheckBox>

namespace dovrina::qt {

// A two-state box showing a form CheckBox; the form runs the click handler on
// every change of state, by the user or by the program.
class CheckBox : public QCheckBox, public form::CheckPeer
{
    Q_OBJECT
public:
    explicit CheckBox(form::CheckBox& model, QWidget* parent = nullptr);
    // Takes its place, name, hint, accessible name and caption from its control in the layout.
    void design(const form::layout::Control& design);
    ~CheckBox() override;

    void showChecked(bool checked) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    form::CheckBox& m_model;
};

} // namespace dovrina::qt
