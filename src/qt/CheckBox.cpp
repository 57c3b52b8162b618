#include "qt/CheckBox.h"

#include "qt/Control.h"
#include "qt/KeyPressEvent.h"
#include "qt/Text.h"

#include <QKeyEvent>

namespace dovrina::qt {

CheckBox::CheckBox(form::CheckBox& model, QWidget* parent)
    : QCheckBox(parent)
    , m_model(model)
{
    // toggled, not clicked: also a state set by Space or by a screen reader's
    // action; a state the form set itself reads back equal and is passed over.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) { m_model.userToggled(checked); });
    m_model.attach(this);
}

CheckBox::~CheckBox()
{
    m_model.attach(nullptr);
}

void CheckBox::showChecked(bool checked)
{
    if (checked != isChecked())
        setChecked(checked);
}

void CheckBox::keyPressEvent(QKeyEvent* e)
{
    if (dropByKeyPress(*e, [this](char& key) { return m_model.userTyped(key); }))
        return;
    // QCheckBox ignores Enter, so it never toggles the box and goes on to the parent.
    QCheckBox::keyPressEvent(e);
}

void CheckBox::design(const form::layout::Control& design)
{
    applyDesign(*this, design);
    setText(toQt(design.caption));
}

} // namespace dovrina::qt
