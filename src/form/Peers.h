#pragma once

// What the form asks of a toolkit: one small peer per kind of control, and the
// desktop's services. The Qt and Win32 front ends implement them; tests fake them.
// A peer shows what the form tells it and never reports that back as a user change.

#include <functional>
#include <string>
#include <string_view>

namespace dovrina::form {

class EditPeer
{
public:
    virtual ~EditPeer() = default;
    virtual void showText(const std::string& text) = 0;
    virtual void enter() = 0; // keyboard focus, whole text selected
};

class LabelPeer
{
public:
    virtual ~LabelPeer() = default;
    virtual void showCaption(const std::string& caption) = 0;
};

class MemoPeer
{
public:
    virtual ~MemoPeer() = default;
    virtual void showText(const std::string& text) = 0; // lines joined with CR LF
    virtual void enter() = 0; // keyboard focus
    virtual void selectAll() = 0;
};

class CheckPeer
{
public:
    virtual ~CheckPeer() = default;
    virtual void showChecked(bool checked) = 0;
};

class ShapePeer
{
public:
    virtual ~ShapePeer() = default;
    virtual void moveLeft(int left) = 0;
    virtual void describe(const std::string& description) = 0;
};

struct GoalsView;

namespace page {
struct Page;
struct Size;
} // namespace page

// What became of a print the user asked for.
struct PrintOutcome {
    enum class Kind {
        Printed, // handed to the print system
        Cancelled, // in the print dialog
        NoPrinter, // none installed: no dialog was shown
        Failed,
    };
    Kind kind = Kind::Printed;
    std::string reason; // why it failed, in the system's words (UTF-8); may be empty
};

// Builds the page for the paper the user chose in the print dialog.
using PageSource = std::function<page::Page(const page::Size& paper)>;

// The goals window: a top-level window of its own, read-only.
class GoalsPeer
{
public:
    virtual ~GoalsPeer() = default;
    // Shows `view` as it is now; never takes the focus nor raises the window.
    virtual void display(const GoalsView& view) = 0;
    // Shows the window if hidden and brings it to the front, active.
    virtual void bringToFront() = 0;
    // Closes it; the peer then reports closed() to its form, as for its close box.
    virtual void closeWindow() = 0;
    // The system's print dialog over the goals window; once accepted, the page `source`
    // builds for the chosen paper goes to the chosen printer as a job named `documentName`
    // (also what the dialog proposes as a file name). Returns after the print job was handed
    // over, or the dialog cancelled, or the print failed.
    virtual PrintOutcome print(std::string_view documentName, const PageSource& source) = 0;
    // Gives the focus to the layout's control `name` and shows it as focused, as a Tab would.
    virtual void focus(std::string_view name) = 0;
    // A modal box over the goals window with one OK button and no icon.
    virtual void showMessage(const std::string& text, const std::string& caption) = 0;
};

struct CuoreView;

// The CUORE score's window: a top-level window of its own; its check box and field have peers of
// their own, as the calculator's do.
class CuorePeer
{
public:
    virtual ~CuorePeer() = default;
    // Shows `view` as it is now; never takes the focus nor raises the window.
    virtual void display(const CuoreView& view) = 0;
    // Shows the window if hidden and brings it to the front, active.
    virtual void bringToFront() = 0;
    // Closes it; the peer then reports closed() to its form, as for its close box.
    virtual void closeWindow() = 0;
    // Gives the focus to the layout's control `name` and shows it as focused, as a Tab would.
    virtual void focus(std::string_view name) = 0;
};

// Where the keystroke module sends the Tab it is asked to type.
class KeyboardInput
{
public:
    virtual ~KeyboardInput() = default;
    virtual bool shiftDown() const = 0;
    // Moves the focus on as Tab would (Shift+Tab when `backward`), before it
    // returns; false when no control of the window has the focus.
    virtual bool moveFocus(bool backward) = 0;
};

struct Date {
    int year = 2000;
    int month = 1; // 1-12
    int day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

// The services of the desktop the window lives on.
class Desktop : public KeyboardInput
{
public:
    // A modal box with one OK button and no icon; returns once it is closed.
    virtual void showMessage(const std::string& text, const std::string& caption) = 0;
    // Plain text with CR LF line breaks; fails in silence when the clipboard is held.
    virtual void copyToClipboard(const std::string& text) = 0;
    // The user's decimal symbol, as the desktop has it now (UTF-8).
    virtual std::string decimalSymbol() const = 0;
    virtual void closeWindow() = 0;
    // The day on the computer's clock, in its time zone.
    virtual Date today() const = 0;
};

} // namespace dovrina::form
