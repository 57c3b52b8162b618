// The small conversions of the Win32 front end: typed characters to
// Windows-1252, the menu's shortcuts, 96-dpi lengths at other dpi.
#include "form/Layout.h"
#include "win32/ColumnText.h"
#include "win32/Dpi.h"
#include "win32/Fonts.h"
#include "win32/Menu.h"
#include "win32/Text.h"
#include "win32/TypedChar.h"

#include <gtest/gtest.h>

using namespace dovrina::win32;

TEST(TypedChar, MapsUtf16ToWindows1252)
{
    const struct {
        wchar_t unit;
        char key;
    } rows[] = {
        { L'7', '7' },
        { L'\r', '\r' },
        { L'\b', '\b' },
        { 22, 22 },
        { L'\u00E8', '\xE8' },
        { L'\u20AC', '\x80' },
        { L'\u4E2D', '?' },
        { static_cast<wchar_t>(0xD83D), '?' },
        { L'\uFF17', '?' },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(toWindows1252(row.unit), row.key) << static_cast<int>(row.unit);
        if (row.key != '?') {
            EXPECT_EQ(fromWindows1252(row.key), row.unit) << static_cast<int>(row.unit);
        }
    }
}

TEST(Menu, ShortcutsBecomeAccelerators)
{
    const struct {
        const char* shortcut;
        bool valid;
        BYTE flags;
        WORD key;
    } rows[] = {
        { "F1", true, FVIRTKEY, VK_F1 },
        { "F5", true, FVIRTKEY, VK_F5 },
        { "F8", true, FVIRTKEY, VK_F8 },
        { "F12", true, FVIRTKEY, VK_F12 },
        { "Ctrl+C", true, FVIRTKEY | FCONTROL, 'C' },
        { "Esc", true, FVIRTKEY, VK_ESCAPE },
        { "Ctrl+Esc", true, FVIRTKEY | FCONTROL, VK_ESCAPE },
        { "Escape", false, 0, 0 },
        { "", false, 0, 0 },
        { "F", true, FVIRTKEY, 'F' }, // the letter key, not a function key
        { "F25", false, 0, 0 },
        { "Alt+F4", false, 0, 0 }, // the menu has none; not taken for something else
        { "F0", false, 0, 0 },
        { "Ctrl+", false, 0, 0 },
    };
    for (const auto& row : rows) {
        const auto accel = accelerator(row.shortcut, 1234);
        ASSERT_EQ(accel.has_value(), row.valid) << row.shortcut;
        if (!accel)
            continue;
        EXPECT_EQ(accel->fVirt, row.flags) << row.shortcut;
        EXPECT_EQ(accel->key, row.key) << row.shortcut;
        EXPECT_EQ(accel->cmd, 1234) << row.shortcut;
    }
}

TEST(Dpi, ScalesEdgesSoNeighboursStillTouch)
{
    const struct {
        unsigned dpi;
        dovrina::form::layout::Rect rect;
        RECT expected;
    } rows[] = {
        { 96, { 8, 251, 75, 13 }, { 8, 251, 83, 264 } },
        { 192, { 8, 251, 75, 13 }, { 16, 502, 166, 528 } },
        // The yellow bar ends where the red one starts, at 144 dpi too.
        { 144, { 80, 251, 40, 13 }, { 120, 377, 180, 396 } },
        { 144, { 120, 251, 271, 13 }, { 180, 377, 587, 396 } },
    };
    for (const auto& row : rows) {
        const RECT r = scaled(row.rect, row.dpi);
        EXPECT_EQ(r.left, row.expected.left) << row.dpi;
        EXPECT_EQ(r.top, row.expected.top) << row.dpi;
        EXPECT_EQ(r.right, row.expected.right) << row.dpi;
        EXPECT_EQ(r.bottom, row.expected.bottom) << row.dpi;
    }
}

// The headings are one caption set out with blanks: at 192 dpi each word must
// stand at twice its 96-dpi place, over its own field, whatever face 192 dpi gets.
TEST(ColumnText, HeadingsStandOverTheirFieldsAtAnyDpi)
{
    namespace layout = dovrina::form::layout;
    const layout::Control* headings = layout::find("Label1");
    ASSERT_NE(headings, nullptr);
    const std::wstring caption = widen(std::string(headings->caption));
    ASSERT_TRUE(hasColumns(caption));
    Fonts fonts;
    fonts.create(96);
    const auto at96 = placeWords(caption, fonts.get(headings->font), 96);
    const auto at192 = placeWords(caption, fonts.get(headings->font), 192);
    const char* fields[] = { "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6" };
    ASSERT_EQ(at96.size(), std::size(fields));
    ASSERT_EQ(at192.size(), std::size(fields));
    for (std::size_t i = 0; i < at96.size(); ++i) {
        SCOPED_TRACE(fields[i]);
        EXPECT_EQ(at192[i].text, at96[i].text);
        EXPECT_EQ(at192[i].left, 2 * at96[i].left);
        // Its middle over the field, give or take what the Linux window allows.
        SIZE size {};
        HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, fonts.get(headings->font));
        GetTextExtentPoint32W(dc, at96[i].text.c_str(), static_cast<int>(at96[i].text.size()), &size);
        SelectObject(dc, old);
        DeleteDC(dc);
        const layout::Rect field = layout::find(fields[i])->rect;
        const int middle = headings->rect.left + at96[i].left + static_cast<int>(size.cx) / 2;
        EXPECT_GE(middle, field.left - 8);
        EXPECT_LE(middle, field.left + field.width + 16);
    }
    EXPECT_FALSE(hasColumns(L"card. isch."));
}
