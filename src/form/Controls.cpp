/*
 * Keeps each control's state and passes changes between the program and the front end. A write
 * that changes something first stores the value, then shows it on the peer if one is attached, and
 * runs the handler, where the control has one, last. So a handler already reads the new state, and
 * may write to further controls from inside the call. Reports from the user take the same path or
 * a shorter one that leaves out the peer.
 */
#include "form/Controls.h"

#include <utility>

namespace dovrina::form {

namespace {

// With no handler set the key passes unchanged. The handler gets the caller's own variable, so a
// replaced character reaches the front end too.
bool keepKey(const KeyPressHandler& handler, char& key)
{
    if (handler)
        handler(key);
    return key != 0;
}

} // namespace

Component::Component(std::string name)
    : m_name(std::move(name))
{ }

void Edit::setText(const std::string& text)
{
    // This also ends recursion: a handler that writes the same text back stops here instead of
    // running itself again.
    if (text == m_text)
        return;
    m_text = text;
    if (m_peer)
        m_peer->showText(m_text);
    if (onChange)
        onChange();
}

void Edit::enter()
{
    if (m_peer)
        m_peer->enter();
}

// Brings a new peer up to the present text without running onChange. Null detaches; the peer is
// never deleted here, so its owner must detach it before destroying it.
void Edit::attach(EditPeer* peer)
{
    m_peer = peer;
    if (m_peer)
        m_peer->showText(m_text);
}

void Edit::userChanged(const std::string& text)
{
    if (text == m_text)
        return;
    // The peer is not told, since the field already shows what the user typed.
    m_text = text;
    if (onChange)
        onChange();
}

bool Edit::userTyped(char& key)
{
    return keepKey(onKeyPress, key);
}

void Label::setCaption(const std::string& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    if (m_peer)
        m_peer->showCaption(m_caption);
}

void Label::attach(LabelPeer* peer)
{
    m_peer = peer;
    if (m_peer)
        m_peer->showCaption(m_caption);
}

void Memo::setText(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (m_peer)
        m_peer->showText(m_text);
}

void Memo::enter()
{
    if (m_peer)
        m_peer->enter();
}

void Memo::selectAll()
{
    if (m_peer)
        m_peer->selectAll();
}

void Memo::attach(MemoPeer* peer)
{
    m_peer = peer;
    if (m_peer)
        m_peer->showText(m_text);
}

void Memo::userChanged(const std::string& text)
{
    m_text = text;
}

void CheckBox::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    if (m_peer)
        m_peer->showChecked(m_checked);
    if (onClick)
        onClick();
}

void CheckBox::attach(CheckPeer* peer)
{
    m_peer = peer;
    if (m_peer)
        m_peer->showChecked(m_checked);
}

void CheckBox::userToggled(bool checked)
{
    setChecked(checked);
}

bool CheckBox::userTyped(char& key)
{
    return keepKey(onKeyPress, key);
}

void RadioButton::group(const std::vector<RadioButton*>& buttons)
{
    // Each button keeps its own copy of the list, itself included, as plain pointers, so the
    // buttons must live as long as the group is in use.
    for (RadioButton* button : buttons)
        button->m_group = buttons;
}

void RadioButton::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    if (!checked) {
        show(false);
        return;
    }
    // The others go off before this one goes on, so onClick finds a single button of the group
    // checked.
    for (RadioButton* other : m_group)
        if (other != this && other->m_checked)
            other->show(false);
    show(true);
    if (onClick)
        onClick();
}

void RadioButton::show(bool checked)
{
    m_checked = checked;
    if (m_peer)
        m_peer->showChecked(m_checked);
}

void RadioButton::attach(CheckPeer* peer)
{
    m_peer = peer;
    if (m_peer)
        m_peer->showChecked(m_checked);
}

bool RadioButton::userTyped(char& key)
{
    return keepKey(onKeyPress, key);
}

void Button::press() const
{
    if (onClick)
        onClick();
}

void Shape::setLeft(int left)
{
    if (left == m_left)
        return;
    m_left = left;
    if (m_peer)
        m_peer->moveLeft(m_left);
}

void Shape::setDescription(const std::string& description)
{
    if (description == m_description)
        return;
    m_description = description;
    if (m_peer)
        m_peer->describe(m_description);
}

void Shape::attach(ShapePeer* peer)
{
    m_peer = peer;
    if (m_peer) {
        m_peer->moveLeft(m_left);
        m_peer->describe(m_description);
    }
}

} // namespace dovrina::form
