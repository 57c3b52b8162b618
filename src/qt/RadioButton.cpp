#include "qt/RadioButton.h"

#include "qt/Control.h"
#include "qt/KeyPressEvent.h"
#include "qt/Text.h"

#include <QKeyEvent>

namespace dovrina::qt {

RadioButton::RadioButton(form::RadioButton& model, QWidget* parent)
    : QRadioButton(parent)
    , m_model(model)
{
    setAutoExclusive(true);
    // Qt unchecks the old button first (its toggled(false)), then checks the new
    // one: the form hears of the one that became checked and does the rest.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        updateTabStops();
        if (checked)
            m_model.userChecked();
    });
    m_model.attach(this);
}

RadioButton::~RadioButton()
{
    m_model.attach(nullptr);
}

void RadioButton::showChecked(bool checked)
{
    if (checked == isChecked())
        return;
    if (checked) {
        setChecked(true);
        return;
    }
    // Qt refuses to uncheck the checked button of an exclusive group.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

void RadioButton::keyPressEvent(QKeyEvent* e)
{
    if (dropByKeyPress(*e, [this](char& key) { return m_model.userTyped(key); }))
        return;
    QRadioButton::keyPressEvent(e);
}

void RadioButton::updateTabStops()
{
    QObject* group = parent();
    if (!group) {
        setFocusPolicy(isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        return;
    }
    const auto siblings = group->findChildren<RadioButton*>(Qt::FindDirectChildrenOnly);
    for (RadioButton* button : siblings)
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioButton::design(const form::layout::Control& design)
{
    applyDesign(*this, design);
    setText(toQt(design.caption));
}

} // namespace dovrina::qt
