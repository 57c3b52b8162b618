#pragma once

// The window's controls as plain objects: what the calculator's handlers rely
// on, with no toolkit in sight. Each control keeps its own text or state, so
// reading it never asks the toolkit; a front end shows it through the control's
// peer and reports what the user did through the user*() calls.
//
// The cascade rule lives here, once: a write from code compares with what the
// control holds, does nothing when equal, and otherwise stores, shows it on the
// peer (which must not echo it back) and runs the control's handler before it
// returns. A user change runs the same handler.

#include "form/LengthLimit.h"
#include "form/Peers.h"

#include <functional>
#include <string>
#include <vector>

namespace dovrina::form {

// A key-press handler gets the typed character (one Windows-1252 byte) and may
// change it; setting it to 0 drops the keystroke before the control sees it.
using KeyPressHandler = std::function<void(char& key)>;
using NotifyHandler = std::function<void()>;

// Every control of the window, known by the name the calculator gives it.
class Component
{
public:
    explicit Component(std::string name);
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

// A one-line entry field.
class Edit : public Component
{
public:
    using Component::Component;

    NotifyHandler onChange;
    KeyPressHandler onKeyPress;

    const std::string& text() const { return m_text; }
    // Equal text: nothing at all. Otherwise the text is replaced whole (even
    // past the length limit) and onChange has run when this returns.
    void setText(const std::string& text);

    // The most characters the user may type or paste; 0 is no limit.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }
    // How many of `inserted` UTF-16 units the user's typing or paste puts over
    // `selected` of the `length` units the field shows (see form/LengthLimit.h).
    int admitted(int length, int selected, int inserted, Entry entry) const
    {
        return form::admitted(m_maxLength, length, selected, inserted, entry);
    }

    // Keyboard focus here with the whole text selected.
    void enter();

    // For the front end.
    void attach(EditPeer* peer);
    void userChanged(const std::string& text);
    // Runs the key handler; false when the keystroke must be dropped.
    bool userTyped(char& key);

private:
    std::string m_text;
    int m_maxLength = 0;
    EditPeer* m_peer = nullptr;
};

// A caption written by the program only (the converted values).
class Label : public Component
{
public:
    using Component::Component;

    const std::string& caption() const { return m_caption; }
    void setCaption(const std::string& caption); // no handler: labels have none

    void attach(LabelPeer* peer);

private:
    std::string m_caption;
    LabelPeer* m_peer = nullptr;
};

// The report: lines joined with CR LF whatever the toolkit keeps inside, so
// what is written is what is read back and what is copied. The user may edit it.
class Memo : public Component
{
public:
    using Component::Component;

    const std::string& text() const { return m_text; }
    void setText(const std::string& text); // equal text: nothing happens

    void enter(); // keyboard focus here
    void selectAll();

    // The most UTF-16 units the user may make of the text by typing, pasting or
    // dropping; 0 is no limit. The program's own writes are not bound by it.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }

    void attach(MemoPeer* peer);
    void userChanged(const std::string& text); // lines joined with CR LF

private:
    std::string m_text;
    int m_maxLength = 0;
    MemoPeer* m_peer = nullptr;
};

// A two-state box whose click handler runs on every change of state, by the
// user or by the program, and never when the state stays.
class CheckBox : public Component
{
public:
    using Component::Component;

    NotifyHandler onClick;
    KeyPressHandler onKeyPress;

    bool checked() const { return m_checked; }
    void setChecked(bool checked);

    void attach(CheckPeer* peer);
    void userToggled(bool checked);
    bool userTyped(char& key);

private:
    bool m_checked = false;
    CheckPeer* m_peer = nullptr;
};

// One of a group of exclusive buttons. Checking an unchecked one unchecks the
// others without their handlers, then runs its click handler. Checking a
// checked one, and unchecking from code, run nothing.
class RadioButton : public Component
{
public:
    using Component::Component;

    NotifyHandler onClick;
    KeyPressHandler onKeyPress;

    // Makes `buttons` one exclusive group.
    static void group(const std::vector<RadioButton*>& buttons);

    bool checked() const { return m_checked; }
    void setChecked(bool checked);

    void attach(CheckPeer* peer);
    // The toolkit reports the button that became checked; the one it unchecked
    // on the way needs no report.
    void userChecked() { setChecked(true); }
    bool userTyped(char& key);

private:
    void show(bool checked);
    bool m_checked = false;
    std::vector<RadioButton*> m_group;
    CheckPeer* m_peer = nullptr;
};

// A push button, or a menu command: one click handler.
class Button : public Component
{
public:
    using Component::Component;

    NotifyHandler onClick;

    // Runs the click handler from code, without moving the focus.
    void press() const;
    void userClicked() const { press(); }
};

using MenuItem = Button;

// A shape on the risk scale; only its left edge moves, in pixels of the client area.
class Shape : public Component
{
public:
    using Component::Component;

    int left() const { return m_left; }
    void setLeft(int left);
    // What the shape stands for, in words, for screen readers.
    const std::string& description() const { return m_description; }
    void setDescription(const std::string& description);

    void attach(ShapePeer* peer);

private:
    int m_left = 0;
    std::string m_description;
    ShapePeer* m_peer = nullptr;
};

} // namespace dovrina::form
