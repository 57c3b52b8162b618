/*
 * Builds a calculator on a fake desktop and drives it as a user would. start() resets the shared
 * calculator state, creates the form and attaches a fake peer to each control of the layout that
 * can have one. Typing goes key by key to whichever control the desktop says has the focus, so a
 * handler that moves the focus also redirects the keys that follow. The free functions join and
 * cut report text at CR LF.
 */
#include "FormFixture.h"

#include "form/Layout.h"

namespace layout = dovrina::form::layout;
using namespace dovrina::form;

FormTest::FormTest()
{
    start();
}

void FormTest::start()
{
    // The state outlives any one form, so it is reset before the new form is built on it.
    resetCalculatorState();
    form = std::make_unique<TForm1>(desktop);
    // As a front end does: the peers come once the form is built.
    for (const layout::Control& designed : layout::controls()) {
        const std::string name(designed.name);
        Component* control = form->component(name);
        if (auto* edit = dynamic_cast<Edit*>(control))
            edit->attach(&desktop.edit(name));
        else if (auto* label = dynamic_cast<Label*>(control))
            label->attach(&desktop.label(name));
        else if (auto* memo = dynamic_cast<Memo*>(control))
            memo->attach(&desktop.memo(name));
        else if (auto* box = dynamic_cast<CheckBox*>(control))
            box->attach(&desktop.check(name));
        else if (auto* button = dynamic_cast<RadioButton*>(control))
            button->attach(&desktop.check(name));
        else if (auto* shape = dynamic_cast<Shape*>(control))
            shape->attach(&desktop.shape(name));
    }
}

void FormTest::restart()
{
    // The form goes first because its controls point to peers that the desktop is about to
    // destroy.
    form.reset();
    desktop.clear();
    start();
}

void FormTest::type(Edit* field, std::string_view text)
{
    desktop.focusOn(field->name(), true);
    keys(text);
}

void FormTest::keys(std::string_view text)
{
    for (char key : text)
        typeKey(key);
}

Component* FormTest::componentNamed(std::string_view name) const
{
    return form->component(name);
}

void FormTest::click(CheckBox* box)
{
    desktop.focusOn(box->name(), false);
    box->userToggled(!box->checked());
}

void FormTest::click(RadioButton* button)
{
    desktop.focusOn(button->name(), false);
    button->userChecked();
}

// What a one-line field, a box or a button does with a typed character once
// the control's key handler has let it through.
void FormTest::typeKey(char key)
{
    Component* target = componentNamed(desktop.focus);
    if (auto* field = dynamic_cast<Edit*>(target)) {
        // Read before the key handler runs, because a handler that writes to the field would drop
        // the selection through textShown.
        const bool replaceAll = desktop.wholeSelected;
        if (!field->userTyped(key))
            return;
        std::string text = replaceAll ? std::string() : field->text();
        if (key == '\b') {
            if (!replaceAll && !text.empty())
                text.pop_back();
        } else if (static_cast<unsigned char>(key) >= ' ') {
            const int length = static_cast<int>(field->text().size());
            // The second argument is how many characters the key replaces. With the whole text
            // selected a full field still takes a key; with none selected, a field at its limit
            // admits 0.
            if (field->admitted(length, replaceAll ? length : 0, 1, Entry::Typed) == 0)
                return; // the limit binds typing: the key is lost, the selection stays
            text += key;
        } else {
            return; // other control characters type nothing into a one-line field
        }
        // Cleared before the form hears of the change, so the next key adds to the text instead of
        // replacing it.
        desktop.wholeSelected = false;
        field->userChanged(text);
    } else if (auto* box = dynamic_cast<CheckBox*>(target)) {
        if (box->userTyped(key) && key == ' ')
            box->userToggled(!box->checked());
    } else if (auto* button = dynamic_cast<RadioButton*>(target)) {
        if (button->userTyped(key) && key == ' ')
            button->userChecked();
    } else if (auto* push = dynamic_cast<Button*>(target)) {
        if (key == ' ' || key == '\r')
            push->userClicked();
    } else {
        ADD_FAILURE() << "key " << int(key) << " typed with the focus on '" << desktop.focus
                      << "', where this fixture does not type";
    }
}

std::string report(std::initializer_list<std::string_view> lines)
{
    std::string text;
    bool first = true;
    for (std::string_view line : lines) {
        if (!first)
            text += "\r\n";
        text += line;
        first = false;
    }
    return text;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> cut;
    std::size_t from = 0;
    // Each step jumps over the two characters of CR LF. The piece after the last one is added
    // below, so an empty text gives one empty line and a final CR LF gives an empty last line.
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        cut.push_back(text.substr(from, at - from));
    cut.push_back(text.substr(from));
    return cut;
}
