// Typed characters as the key handlers see them: one Windows-1252 byte, the
// same from both front ends.
#include "form/Windows1252.h"

#include <gtest/gtest.h>

using dovrina::form::fromWindows1252;
using dovrina::form::toWindows1252;

TEST(Windows1252, TypedCharacters)
{
    const struct {
        char16_t unit;
        char key;
    } rows[] = {
        { u'7', '7' }, { u'\r', '\r' }, { 22, 22 }, // Ctrl+V
        { u'\u00E8', '\xE8' }, // è, as in Latin-1
        { u'\u20AC', '\x80' }, // €, where Latin-1 has a control character
        { u'\u2019', '\x92' }, { 0x0080, '?' }, // that control character, which Windows-1252 lacks
        { u'\u0660', '?' }, // an Arabic-Indic zero must not pass for a digit
        { u'\uFF17', '?' }, // nor a full-width seven
        { 0xD83D, '?' }, // half a surrogate pair
    };
    for (const auto& row : rows)
        EXPECT_EQ(toWindows1252(row.unit), row.key) << static_cast<int>(row.unit);
}

TEST(Windows1252, EveryByteComesBackAsItself)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char key = static_cast<char>(byte);
        EXPECT_EQ(toWindows1252(fromWindows1252(key)), key) << byte;
    }
}
