/*
 * Finds out who owns the X clipboard and whether that owner offers text, on a second connection
 * beside Qt's. instance() opens it and notes the range of window ids that belongs to Qt's
 * connection; isOurs() tests a window from owner() against that range. offersText() sends one
 * request and reads this connection's events itself until a reply or the deadline, so Qt's event
 * queue is not involved.
 */
#include "qt/ClipboardOwner.h"

#include <QGuiApplication>

// After Qt: Xlib's macros (None, Bool, KeyPress...) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace dovrina::qt {

namespace {

Display* display(void* handle)
{
    return static_cast<Display*>(handle);
}

} // namespace

ClipboardOwner* ClipboardOwner::instance()
{
    // Runs once: a null result is kept as well, so a failed opening is not tried again. It needs
    // the application object to exist at the first call.
    static const std::unique_ptr<ClipboardOwner> connection = []() -> std::unique_ptr<ClipboardOwner> {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return nullptr;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection())
            return nullptr;
        Display* ours = XOpenDisplay(x11->display() ? XDisplayString(x11->display()) : nullptr);
        if (!ours)
            return nullptr;
        const xcb_setup_t* setup = xcb_get_setup(x11->connection());
        return std::unique_ptr<ClipboardOwner>(
            new ClipboardOwner(ours, setup->resource_id_base, setup->resource_id_mask));
    }();
    return connection.get();
}

ClipboardOwner::ClipboardOwner(void* handle, unsigned long ourBase, unsigned long ourMask)
    : m_display(handle)
    , m_ourBase(ourBase)
    , m_ourMask(ourMask)
{
    Display* d = display(m_display);
    m_clipboard = XInternAtom(d, "CLIPBOARD", False);
    m_targets = XInternAtom(d, "TARGETS", False);
    m_property = XInternAtom(d, "DOVRINA_TARGETS", False);
    // The formats Qt reads as text.
    const char* names[]
        = { "UTF8_STRING", "TEXT", "COMPOUND_TEXT", "text/plain", "text/plain;charset=utf-8" };
    Atom atoms[std::size(names)];
    XInternAtoms(d, const_cast<char**>(names), static_cast<int>(std::size(names)), False, atoms);
    // STRING is predefined by X and has a constant, so it is added without being looked up.
    m_text.assign(std::begin(atoms), std::end(atoms));
    m_text.push_back(XA_STRING);
}

ClipboardOwner::~ClipboardOwner()
{
    XCloseDisplay(display(m_display));
}

unsigned long ClipboardOwner::owner()
{
    return XGetSelectionOwner(display(m_display), m_clipboard);
}

bool ClipboardOwner::isOurs(unsigned long window) const
{
    // Clearing the mask's bits leaves the client's base. With base 0x2400000 and mask 0x1fffff,
    // window 0x2400007 gives 0x2400000 and is ours; 0x2600007 gives 0x2600000 and is not.
    return window != 0 && (window & ~m_ourMask) == m_ourBase;
}

std::optional<bool> ClipboardOwner::offersText(std::chrono::milliseconds bound)
{
    Display* d = display(m_display);
    // A window of its own for each question: an answer that comes after the
    // bound names a window that is gone, and is never taken for a later one's.
    const Window requestor = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(d, m_clipboard, m_targets, m_property, requestor, CurrentTime);
    XFlush(d);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::optional<bool> answer;
    while (!answer) {
        // Empties Xlib's queue before polling: an event already read from the socket would not
        // wake poll.
        while (!answer && XPending(d) > 0) {
            XEvent event;
            XNextEvent(d, &event);
            if (event.type != SelectionNotify || event.xselection.requestor != requestor)
                continue;
            answer = false; // refused: no TARGETS, no text
            if (event.xselection.property == None)
                break;
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            // Xlib hands over format 32 items as longs, whatever their size, so the data can be
            // read as an array of Atom. A failed read or another type leaves the answer at false.
            if (XGetWindowProperty(d, requestor, m_property, 0, 4096, True, AnyPropertyType, &type, &format,
                    &count, &after, &data)
                    == Success
                && type == XA_ATOM && format == 32)
                answer = std::any_of(reinterpret_cast<const Atom*>(data),
                    reinterpret_cast<const Atom*>(data) + count, [this](Atom atom) {
                        return std::find(m_text.begin(), m_text.end(), atom) != m_text.end();
                    });
            if (data)
                XFree(data);
        }
        // Worked out afresh on each pass, so unrelated events cannot stretch the wait beyond the
        // bound.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (answer || left.count() <= 0)
            break;
        pollfd wait { ConnectionNumber(d), POLLIN, 0 };
        // The cast above drops fractions: with 4.6 ms left it gives 4, and the added one makes
        // poll wait 5 instead of waking too early.
        poll(&wait, 1, static_cast<int>(left.count()) + 1);
    }
    XDestroyWindow(d, requestor);
    XFlush(d);
    return answer;
}

} // namespace dovrina::qt
