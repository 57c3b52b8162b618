#pragma once

// What the calculator's side windows (goals, CUORE) do alike when F2 or F3 asks for them: shown up
// to date and brought to the front; the focus set only when the window opens, so that one raised
// again keeps it where the user left it.

#include <string_view>

namespace dovrina::form {

template <typename Peer, typename View>
void bringUpToDate(Peer* peer, const View& view, bool opening, bool changed, std::string_view focusOnOpening)
{
    if (!peer)
        return;
    if (changed)
        peer->display(view);
    peer->bringToFront();
    if (opening)
        peer->focus(focusOnOpening);
}

} // namespace dovrina::form
