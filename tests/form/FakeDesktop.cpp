/*
 * Records what the form shows and asks for, and plays the part of the keyboard focus. The focus is
 * a control name kept in the desktop together with a flag for a wholly selected text; edit and
 * memo peers change it through focusOn, and a text written to the focused edit field drops the
 * selection. Peers live in maps by control name, and moveFocus walks the layout's tab chain,
 * passing over unchecked radio buttons.
 */
#include "FakeDesktop.h"

#include "form/Layout.h"

#include <algorithm>
#include <utility>

namespace formtest {

namespace layout = dovrina::form::layout;

FakeEditPeer::FakeEditPeer(FakeDesktop& desktop, std::string name)
    : m_desktop(desktop)
    , m_name(std::move(name))
{ }

void FakeEditPeer::showText(const std::string& text)
{
    shown.push_back(text);
    m_desktop.textShown(m_name);
}

void FakeEditPeer::enter()
{
    m_desktop.focusOn(m_name, true);
}

FakeMemoPeer::FakeMemoPeer(FakeDesktop& desktop, std::string name)
    : m_desktop(desktop)
    , m_name(std::move(name))
{ }

void FakeMemoPeer::enter()
{
    m_desktop.focusOn(m_name, false);
}

FakeEditPeer& FakeDesktop::edit(const std::string& name)
{
    // Built in place on the first call and found again later. A map never moves its elements, so
    // the pointers that controls keep stay good until clear().
    return m_edits.try_emplace(name, *this, name).first->second;
}

FakeMemoPeer& FakeDesktop::memo(const std::string& name)
{
    return m_memos.try_emplace(name, *this, name).first->second;
}

void FakeDesktop::clear()
{
    boxes.clear();
    clipboard.clear();
    copies = closes = 0;
    symbol = ".";
    shift = false;
    focus.clear();
    wholeSelected = false;
    m_edits.clear();
    m_labels.clear();
    m_memos.clear();
    m_checks.clear();
    m_shapes.clear();
}

void FakeDesktop::focusOn(std::string_view name, bool selectWhole)
{
    focus = name;
    wholeSelected = selectWhole;
}

void FakeDesktop::textShown(std::string_view name)
{
    if (focus == name)
        wholeSelected = false;
}

bool FakeDesktop::isTabStop(std::string_view name) const
{
    const layout::Control* control = layout::find(name);
    if (!control || control->kind != layout::Kind::RadioButton)
        return true;
    const auto peer = m_checks.find(std::string(name));
    return peer != m_checks.end() && peer->second.showsChecked();
}

bool FakeDesktop::moveFocus(bool backward)
{
    const std::vector<std::string_view> chain = layout::tabChain();
    const auto at = std::ranges::find(chain, focus);
    // With no focus, or one outside the chain, Tab has no starting point and nothing moves.
    if (focus.empty() || at == chain.end())
        return false;
    const std::size_t size = chain.size();
    std::size_t index = static_cast<std::size_t>(at - chain.begin());
    for (std::size_t step = 0; step < size; ++step) {
        // Adding size before taking 1 keeps the unsigned index from going below zero: from 0,
        // backward gives size - 1.
        index = backward ? (index + size - 1) % size : (index + 1) % size;
        if (isTabStop(chain[index])) {
            // Tab into a field selects its whole text.
            focusOn(chain[index], true);
            return true;
        }
    }
    return false;
}

} // namespace formtest
