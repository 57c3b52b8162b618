#pragma once

#include "form/Controls.h"
#include "form/Layout.h"

#include <QClipboard>
#include <QLineEdit>

namespace dovrina::qt {

// An entry field showing a form Edit: the form holds the text and runs the
// handlers; this widget shows it and reports the user's edits and keys. The
// length limit binds only the user.
class Edit : public QLineEdit, public form::EditPeer
{
    Q_OBJECT
public:
    explicit Edit(form::Edit& model, QWidget* parent = nullptr);
    // Takes its place, name, hint, accessible name and font from its control in the layout.
    void design(const form::layout::Control& design);
    ~Edit() override;

    form::Edit& model() const { return m_model; }

    void showText(const std::string& text) override;
    void enter() override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void pasteFrom(QClipboard::Mode mode);
    void fitMaxLength();
    int limit() const;
    form::Edit& m_model;
};

} // namespace dovrina::qt
