#pragma once

#include "controls/KeyPressEvent.h"

#include <QCheckBox>

namespace dovrina::controls {

// A two-state box whose click handler runs on every change of state, by the
// user or by the program, and never when the state stays.
class CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    NotifyHandler onClick;
    KeyPressHandler onKeyPress;

    void setChecked(bool checked);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace dovrina::controls
