#pragma once

#include "controls/KeyPressEvent.h"

#include <QLineEdit>

namespace dovrina::controls {

// An entry field whose program writes run the change handler at once, and
// only when the text really changes; the length limit binds only the user.
class Edit : public QLineEdit
{
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);

    NotifyHandler onChange;
    KeyPressHandler onKeyPress;

    // Equal text: nothing at all. Otherwise the text is replaced whole (even
    // past the length limit) and onChange has run when this returns.
    void setText(const QString& text);

    // The most characters the user may type or paste.
    void setMaxLengthLimit(int limit);
    int maxLengthLimit() const { return m_limit; }

    // Moves the keyboard focus here with the whole text selected, as entering
    // the field by keyboard does.
    void enter();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void fitMaxLength();
    int m_limit = 32767;
};

} // namespace dovrina::controls
