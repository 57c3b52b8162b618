/*
 * Sends every press, by mouse, Space or Enter, to the form's button through the one clicked
 * signal.
 */
#include "qt/Button.h"

#include "qt/Control.h"
#include "qt/Text.h"

#include <QKeyEvent>

namespace dovrina::qt {

Button::Button(form::Button& model, QWidget* parent)
    : QPushButton(parent)
{
    // Never a default button: Enter elsewhere in the window must not press it.
    setAutoDefault(false);
    setDefault(false);
    // The model is held by reference, so it must outlive every click this button can still emit.
    connect(this, &QAbstractButton::clicked, this, [&model] { model.userClicked(); });
}

void Button::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
            e->ignore();
            return;
        }
        // Does nothing on a disabled button, as with the mouse.
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void Button::design(const form::layout::Control& design)
{
    applyDesign(*this, design);
    setText(toQt(design.caption));
}

} // namespace dovrina::qt
