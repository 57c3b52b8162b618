#pragma once

// A fresh TForm1 on a fresh calculator state and a fake desktop, with a fake
// peer on every control that has one, and helpers that type and click as a
// user would.

#include "FakeDesktop.h"

#include "form/Unit1.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class FormTest : public ::testing::Test
{
protected:
    FormTest();

    // Throws the window and its records away and starts again from scratch.
    void restart();

    // Puts the focus on `field` with its whole text selected, as Tab does,
    // then types `text` key by key ('\b' is Backspace, '\r' Enter).
    void type(dovrina::form::Edit* field, std::string_view text);
    // Each character goes to whichever control has the focus when it comes.
    void keys(std::string_view text);
    // A mouse click on a box or a sex button: it takes the focus and changes.
    void click(dovrina::form::CheckBox* box);
    void click(dovrina::form::RadioButton* button);

    // The control of that name in any window the test drives; the calculator's here.
    virtual dovrina::form::Component* componentNamed(std::string_view name) const;

    formtest::FakeDesktop desktop;
    std::unique_ptr<TForm1> form;

private:
    void start();
    void typeKey(char key);
};

namespace formtest {

// A row of a table of cases prints as its name when its case fails.
template <typename Row>
requires requires(const Row& row)
{
    row.name;
}
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

} // namespace formtest

// The report as its reader sees it: lines joined with CR LF.
std::string report(std::initializer_list<std::string_view> lines);
// The report cut at each CR LF.
std::vector<std::string> lines(const std::string& text);
