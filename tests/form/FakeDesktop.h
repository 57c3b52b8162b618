#pragma once

// Stand-ins for the toolkit. The peers record what the form shows on them; the
// desktop records what the form asks of it and keeps the keyboard focus by
// control name, moving it along the window's tab chain as Tab would.

#include "form/Peers.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace formtest {

class FakeDesktop;

class FakeEditPeer : public dovrina::form::EditPeer
{
public:
    FakeEditPeer(FakeDesktop& desktop, std::string name);
    void showText(const std::string& text) override;
    void enter() override;

    std::vector<std::string> shown;

private:
    FakeDesktop& m_desktop;
    std::string m_name;
};

class FakeLabelPeer : public dovrina::form::LabelPeer
{
public:
    void showCaption(const std::string& caption) override { shown.push_back(caption); }

    std::vector<std::string> shown;
};

class FakeMemoPeer : public dovrina::form::MemoPeer
{
public:
    FakeMemoPeer(FakeDesktop& desktop, std::string name);
    void showText(const std::string& text) override { shown.push_back(text); }
    void enter() override;
    void selectAll() override { ++selectAlls; }

    std::vector<std::string> shown;
    int selectAlls = 0;

private:
    FakeDesktop& m_desktop;
    std::string m_name;
};

class FakeCheckPeer : public dovrina::form::CheckPeer
{
public:
    void showChecked(bool checked) override { shown.push_back(checked); }
    bool showsChecked() const { return !shown.empty() && shown.back(); }

    std::vector<bool> shown;
};

class FakeShapePeer : public dovrina::form::ShapePeer
{
public:
    void moveLeft(int left) override { lefts.push_back(left); }
    void describe(const std::string& description) override { descriptions.push_back(description); }

    std::vector<int> lefts;
    std::vector<std::string> descriptions;
};

class FakeDesktop : public dovrina::form::Desktop
{
public:
    FakeDesktop() = default;
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // KeyboardInput
    bool shiftDown() const override { return shift; }
    bool moveFocus(bool backward) override;

    // Desktop
    void showMessage(const std::string& text, const std::string& caption) override
    {
        boxes.push_back({ text, caption });
    }
    void copyToClipboard(const std::string& text) override
    {
        clipboard = text;
        ++copies;
    }
    std::string decimalSymbol() const override { return symbol; }
    void closeWindow() override { ++closes; }
    dovrina::form::Date today() const override { return date; }

    // Back to a desktop that has seen nothing, with no peers.
    void clear();

    // The peers, made on first use and kept by the control's name.
    FakeEditPeer& edit(const std::string& name);
    FakeLabelPeer& label(const std::string& name) { return m_labels[name]; }
    FakeMemoPeer& memo(const std::string& name);
    FakeCheckPeer& check(const std::string& name) { return m_checks[name]; }
    FakeShapePeer& shape(const std::string& name) { return m_shapes[name]; }

    // The focus moves to `name`, with its whole text selected or not.
    void focusOn(std::string_view name, bool selectWhole);
    // A write from code to the focused field drops its selection, as in a toolkit.
    void textShown(std::string_view name);

    struct Box {
        std::string text;
        std::string caption;
    };
    std::vector<Box> boxes;
    std::string clipboard;
    int copies = 0;
    int closes = 0;
    std::string symbol = ".";
    dovrina::form::Date date { 2026, 3, 9 };
    bool shift = false;
    std::string focus; // the control with the keyboard focus; empty: none
    bool wholeSelected = false; // of the focused control's text

private:
    // Only the checked one of the sex buttons takes the focus by Tab.
    bool isTabStop(std::string_view name) const;

    std::map<std::string, FakeEditPeer> m_edits;
    std::map<std::string, FakeLabelPeer> m_labels;
    std::map<std::string, FakeMemoPeer> m_memos;
    std::map<std::string, FakeCheckPeer> m_checks;
    std::map<std::string, FakeShapePeer> m_shapes;
};

} // namespace formtest
