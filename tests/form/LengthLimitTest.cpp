// The length limit binds the user only: a keystroke that would pass it is
// refused, a paste keeps what fits, deleting is always allowed, and the
// program's own writes are never cut.
#include "FakeDesktop.h"
#include "common/LengthLimitCases.h"

#include "form/Controls.h"
#include "form/LengthLimit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace dovrina::form;
using lengthlimit::Action;

// The edit a front end makes of the user's action, with what the form admits.
std::string edited(const Edit& field, const lengthlimit::Case& c)
{
    std::string text(c.text);
    const auto start = static_cast<std::size_t>(c.selStart);
    const auto selected = static_cast<std::size_t>(c.selLength);
    const int length = static_cast<int>(text.size());
    switch (c.action) {
    case Action::Type:
    case Action::Paste: {
        const Entry entry = c.action == Action::Type ? Entry::Typed : Entry::Pasted;
        const int room = field.admitted(length, c.selLength, static_cast<int>(c.input.size()), entry);
        if (room > 0)
            text.replace(start, selected, c.input.substr(0, static_cast<std::size_t>(room)));
        break;
    }
    case Action::Backspace:
        if (selected > 0)
            text.erase(start, selected);
        else if (start > 0)
            text.erase(start - 1, 1);
        break;
    case Action::Delete:
        text.erase(start, selected > 0 ? selected : 1);
        break;
    }
    return text;
}

class LengthLimitCases : public ::testing::TestWithParam<lengthlimit::Case>
{
};

TEST_P(LengthLimitCases, UserEditsUnderTheLimit)
{
    const lengthlimit::Case& c = GetParam();
    Edit field("Edit6");
    field.setMaxLength(lengthlimit::kLimit);
    field.setText(std::string(c.text)); // the program's write: never cut
    ASSERT_EQ(field.text(), c.text);
    EXPECT_EQ(edited(field, c), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LengthLimitCases, ::testing::ValuesIn(lengthlimit::kCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LengthLimitRule, NoLimitAdmitsEverything)
{
    EXPECT_EQ(admitted(0, 40000, 0, 7, Entry::Typed), 7);
    EXPECT_EQ(admitted(0, 40000, 0, 7, Entry::Pasted), 7);
}

TEST(LengthLimitRule, SurrogatePairsCountTwice)
{
    EXPECT_EQ(utf16Length(""), 0);
    EXPECT_EQ(utf16Length("331,6"), 5);
    EXPECT_EQ(utf16Length("\xC3\xA8\xE2\x82\xAC"), 2); // è €
    EXPECT_EQ(utf16Length("\xF0\x9F\x98\x80"), 2); // an emoji, beyond the BMP
    // A two-unit keystroke is refused whole where only one unit is left.
    EXPECT_EQ(admitted(4, 3, 0, 2, Entry::Typed), 0);
    EXPECT_EQ(admitted(4, 3, 0, 2, Entry::Pasted), 1);
}

} // namespace
