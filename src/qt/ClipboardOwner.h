#pragma once

#include <chrono>
#include <optional>
#include <vector>

namespace dovrina::qt {

// The X clipboard's owner as the X server knows it, and a short question to
// it, on an Xlib connection of our own: a hung or stopped owner then costs one
// bounded wait here, never one of the toolkit's (Qt's xcb clipboard asks again,
// for 5 s, each time it is consulted). Without X (offscreen, Wayland) there is
// no connection and every answer is "unknown".
class ClipboardOwner
{
public:
    // The one connection, opened on first use; null without X.
    static ClipboardOwner* instance();
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    // The window that owns CLIPBOARD now, 0 when nobody does. Asks the server only.
    unsigned long owner();
    // Whether the window belongs to this program's own toolkit connection.
    bool isOurs(unsigned long window) const;
    // Whether the current owner offers text among its formats (TARGETS);
    // nullopt when it does not answer within `bound`.
    std::optional<bool> offersText(std::chrono::milliseconds bound);

private:
    ClipboardOwner(void* display, unsigned long ourBase, unsigned long ourMask);

    void* m_display; // Display*
    unsigned long m_ourBase; // the toolkit connection's window ids
    unsigned long m_ourMask;
    unsigned long m_clipboard = 0; // atoms
    unsigned long m_targets = 0;
    unsigned long m_property = 0;
    std::vector<unsigned long> m_text; // the formats that are text
};

} // namespace dovrina::qt
