// Run with the user's locale Italian (LC_ALL=it_IT.UTF-8, which Wine takes
// as the user's locale): the decimal symbol is a comma, in the window too.
#include "ScreenReader.h"
#include "WindowFixture.h"

#include "win32/Regional.h"

#include <gtest/gtest.h>

TEST(Regional, DecimalCommaFromTheUsersLocale)
{
    dovrina::win32::refreshDecimalSymbol();
    EXPECT_EQ(dovrina::win32::decimalSymbol(), ",");
    WindowFixture f;
    f.typeFields(kFirstPatient);
    SendMessageW(f.control("CheckBox1"), BM_CLICK, 0, 0);
    EXPECT_EQ(shown(f.control("Label2")), "18,67");
    // A screen reader hears the value as shown.
    ScreenReader reader;
    ASSERT_TRUE(reader.ready());
    EXPECT_EQ(reader.hear(f.control("Label2")).name, "18,67 kPa");
    EXPECT_EQ(shown(f.control("Memo1")).substr(0, 34), "Stima rischio CV a 5  anni : 11,08");
}
