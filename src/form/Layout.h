#pragma once

// The window as data: every control with its kind, name, place, look, hint,
// tab order and role in words. Both front ends build the window from this
// alone. Coordinates are pixels at 96 dpi, relative to the client area below
// the menu bar (or to GroupBox1 for the controls inside it).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace dovrina::form::layout {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour is either fixed or the desktop's own for a role.
struct Colour {
    enum class Role { Fixed, WindowText, Face, EditBackground, ToolTip };
    Role role = Role::WindowText;
    Rgb rgb {};
};

inline constexpr Colour kMaroon { Colour::Role::Fixed, { 128, 0, 0 } };
inline constexpr Colour kBlue { Colour::Role::Fixed, { 0, 0, 255 } };
inline constexpr Colour kNavy { Colour::Role::Fixed, { 0, 0, 128 } };
inline constexpr Colour kLime { Colour::Role::Fixed, { 0, 255, 0 } };
inline constexpr Colour kYellow { Colour::Role::Fixed, { 255, 255, 0 } };
inline constexpr Colour kRed { Colour::Role::Fixed, { 255, 0, 0 } };
inline constexpr Colour kWindowText { Colour::Role::WindowText };
inline constexpr Colour kFace { Colour::Role::Face };
inline constexpr Colour kEditBackground { Colour::Role::EditBackground };
inline constexpr Colour kToolTip { Colour::Role::ToolTip };

enum class Font {
    Window, // "MS Sans Serif", 11 px
    WindowBold, // the same, bold
    Field, // "Tahoma", 16 px, bold
};

enum class Align { Left, Centre, Right };

// In a window whose content comes and goes with the data (the goals window): while it shows.
enum class Shown { Always, WithCompleteData, WithIncompleteData };

enum class Kind { Edit, Label, Memo, GroupBox, RadioButton, CheckBox, Button, Bar, Marker, ScaleText };

struct Control {
    Kind kind = Kind::Label;
    std::string_view name;
    std::string_view role; // what it is, in words
    Rect rect;
    std::string_view parent {}; // empty: the client area
    std::string_view caption {};
    Font font = Font::Window;
    Colour text = kWindowText;
    Colour background = kFace;
    Align align = Align::Left;
    bool autoSize = false; // grows to the right with its caption
    std::string_view hint {}; // empty: the nearest enclosing control's hint shows
    int tabOrder = -1; // within its parent; -1: takes no focus by Tab
    int maxLength = 0; // what the user may type; 0: no limit
    // What a screen reader announces; the name defaults to the caption.
    std::string_view accessibleName {};
    std::string_view accessibleDescription {};
    // Value labels: the field whose value they show converted, and in what unit.
    std::string_view describes {};
    std::string_view unit {};
    // Bars of the scale: the percent range they stand for.
    int percentFrom = 0;
    int percentTo = 0;
    Shown shown = Shown::Always;
    // While it takes input; otherwise it shows greyed, with `disabledHint` saying why.
    Shown enabled = Shown::Always;
    std::string_view disabledHint {};
};

struct Window {
    std::string_view name;
    std::string_view hint; // shows over every control without a hint of its own
    int left;
    int top;
    int outerWidth;
    int outerHeight;
    // The area every control covers; a smaller client area scrolls.
    int clientWidth;
    int clientHeight;
};

struct MenuItem {
    std::string_view name;
    std::string_view parent; // empty: on the menu bar
    std::string_view caption;
    std::string_view shortcut; // portable text, "F8", "Ctrl+C"; empty: none
};

// Where each number of the scale stands (x of its first and past its last pixel).
struct ScaleNumber {
    int percent;
    int left;
    int right;
};

// A risk marker as every painter draws it (the calculator's scale, the goals window's mini
// scales, the printed sheet): a rounded square's outline, `pen` wide inside `square`, in the
// marker's colour over the window and black over the bands, as the screen's bitwise AND of the
// colour with a band's makes it.
struct MarkerLook {
    Rect square; // from the marker control's left and top
    int pen;
    int radius; // of the corners, on the outline's middle line (a pen straddles its path)
};
// The calculator's marker: 16 px from 1 px past its control's left, 17 px down.
inline constexpr MarkerLook kMarkerLook { { 1, 17, 16, 16 }, 2, 3 };

// The scale's title, as against its line of numbers: the bold one of its texts.
bool isScaleTitle(const Control& c);

// The window's caption: the title and the short version ("Dovrina 1.1").
std::string_view windowCaption();
const Window& window();
// In painting order: later controls lie over earlier ones where they overlap.
std::span<const Control> controls();
std::span<const MenuItem> menu();
std::span<const ScaleNumber> scaleNumbers();
// The band of the client area that the scale's bars, texts and marker cover,
// the whole client width: one control paints them all.
Rect scaleArea();

// The controls that take part in Tab's order, in that order: a group box is
// followed by its own. A native front end creates its windows in this order.
std::vector<const Control*> inTabOrder();
// The controls Tab visits, in order: the group box's own stand in its place.
std::vector<std::string_view> tabChain();

// The control called `name`, or nullptr.
const Control* find(std::string_view name);
// The control called `name` among `controls` (another window's), or nullptr.
const Control* findIn(std::span<const Control> controls, std::string_view name);
// Whether a control shown `shown` shows while the window's data are `complete` or not.
bool showsWith(Shown shown, bool complete);

// The hint shown over `c`: its own, else that of the nearest enclosing control
// that has one, in the end the window's.
std::string_view hintShownOver(const Control& c);

} // namespace dovrina::form::layout
