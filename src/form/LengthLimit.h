#pragma once

// The length limit of a field as the Windows edit control applies it to the
// user, decided here once so that both front ends keep it alike. It binds only
// what the user types or pastes: deleting is always allowed, and the program's
// own writes (an LDL estimate longer than the field, say) never pass here.
// Lengths are in UTF-16 units, which is what both toolkits count.

#include <string_view>

namespace dovrina::form {

enum class Entry {
    Typed, // a keystroke: all of it or nothing
    Pasted, // a paste or a drop: as much as fits
};

// How many of `inserted` units go in over `selected` of the `length` units of
// text under `limit` (0: no limit). 0 with `Entry::Typed` refuses the keystroke;
// 0 with `Entry::Pasted` leaves the text and its selection as they were.
int admitted(int limit, int length, int selected, int inserted, Entry entry);

// The length of UTF-8 `text` in UTF-16 units.
int utf16Length(std::string_view text);

} // namespace dovrina::form
