#pragma once

// What the user's edits make of a field's text under its length limit, as the
// Windows edit control has it: the one table the form, the Qt and the Win32
// tests all run, the last two through their real controls. The texts are ASCII,
// so a character is one unit in every layer.

#include <string_view>

namespace lengthlimit {

enum class Action {
    Type, // the one character of `input`, typed
    Paste, // `input`, from the clipboard
    Backspace,
    Delete,
};

struct Case {
    std::string_view name;
    std::string_view text; // as the program wrote it: it may be past the limit
    int selStart;
    int selLength;
    Action action;
    std::string_view input;
    std::string_view expected;
};

// The LDL field's limit: the program writes estimates such as "331,6" there.
inline constexpr int kLimit = 4;

inline constexpr Case kCases[] = {
    { "TypedAtTheEndWithRoom", "12", 2, 0, Action::Type, "3", "123" },
    { "TypedAtTheEndOfAFullText", "1234", 4, 0, Action::Type, "5", "1234" },
    { "TypedOverOneCharacterOfAFullText", "1234", 1, 1, Action::Type, "7", "1734" },
    { "TypedOverOneCharacterOfALongerText", "331,6", 2, 1, Action::Type, "7", "331,6" },
    { "TypedOverTwoCharactersOfALongerText", "331,6", 1, 2, Action::Type, "7", "37,6" },
    { "TypedOverAllOfALongerText", "331,6", 0, 5, Action::Type, "7", "7" },
    { "PasteLongerThanTheRoom", "12", 2, 0, Action::Paste, "3456", "1234" },
    { "PasteOverASelectionKeepsWhatFits", "1234", 0, 2, Action::Paste, "999", "9934" },
    { "PasteWithNoRoomChangesNothing", "331,6", 0, 1, Action::Paste, "9", "331,6" },
    { "PasteOverPartOfALongerTextKeepsWhatFits", "331,6", 0, 3, Action::Paste, "9999", "99,6" },
    { "BackspaceOnALongerText", "331,6", 5, 0, Action::Backspace, "", "331," },
    { "DeleteOnALongerText", "331,6", 0, 0, Action::Delete, "", "31,6" },
    { "DeleteOfASelectionOnALongerText", "331,6", 1, 2, Action::Delete, "", "3,6" },
};

} // namespace lengthlimit
