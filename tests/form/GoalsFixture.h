#pragma once

// The goals window's form on the fake desktop, following the calculator, with a peer that
// records what it is told to show, print and say; the first worked patient typed as a user would.

#include "FormFixture.h"

#include "form/GoalsForm.h"
#include "form/Page.h"

#include <string>
#include <vector>

class FakeGoalsPeer : public dovrina::form::GoalsPeer
{
public:
    explicit FakeGoalsPeer(dovrina::form::GoalsForm& form)
        : m_form(form)
    { }
    void display(const dovrina::form::GoalsView& view) override { shown.push_back(view); }
    void bringToFront() override { ++raises; }
    void closeWindow() override
    {
        ++closes;
        m_form.closed();
    }
    // The dialog answers with `outcome`; the page is built, for `paper`, only when it prints.
    dovrina::form::PrintOutcome print(
        std::string_view documentName, const dovrina::form::PageSource& source) override
    {
        ++dialogs;
        documentNames.emplace_back(documentName);
        if (outcome.kind == dovrina::form::PrintOutcome::Kind::Printed)
            printed.push_back(source(paper));
        return outcome;
    }
    void focus(std::string_view name) override { focused.emplace_back(name); }
    void showMessage(const std::string& text, const std::string& caption) override
    {
        boxes.push_back(text);
        captions.push_back(caption);
    }

    std::vector<dovrina::form::GoalsView> shown;
    int raises = 0;
    int closes = 0;
    int dialogs = 0;
    dovrina::form::page::Size paper;
    dovrina::form::PrintOutcome outcome;
    std::vector<dovrina::form::page::Page> printed;
    std::vector<std::string> documentNames;
    std::vector<std::string> focused; // the controls given the focus, in order
    std::vector<std::string> boxes;
    std::vector<std::string> captions;

private:
    dovrina::form::GoalsForm& m_form;
};

class GoalsFixture : public FormTest
{
protected:
    GoalsFixture()
    {
        goals.attach(&peer);
        goals.follow(*form);
    }

    // Man 50, 140 mmHg, 220/45, triglycerides 150, smoker: typed and clicked as a user.
    void firstPatient()
    {
        typeValues("50", "140", "220", "45", "150");
        click(form->CheckBox1);
    }

    // Age, systolic, total cholesterol, HDL and triglycerides typed into their fields.
    void typeValues(std::string_view age, std::string_view systolic, std::string_view total,
        std::string_view hdl, std::string_view triglycerides)
    {
        type(form->Edit1, age);
        type(form->Edit2, systolic);
        type(form->Edit3, total);
        type(form->Edit4, hdl);
        type(form->Edit5, triglycerides);
    }

    dovrina::form::GoalsForm goals { desktop };
    FakeGoalsPeer peer { goals };
};
