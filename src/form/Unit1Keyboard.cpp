// TForm1's key handlers: the number fields take digits, signs, Backspace and
// Enter; Enter moves on like Tab in the fields and on the boxes (all but
// "card. isch."). They never touch the calculator state.
#include "form/Unit1.h"

#include "form/ads_sendkeys.h"

// No decimal separator can be typed: every field holds whole numbers (years, mmHg, mg/dl).
// Decimals reach a field only by a paste or by the LDL estimate the program writes in Edit6.
void TForm1::KeyPressOnlyNumbers(char& Key)
{
    const bool allowed = Key == 8 || Key == 13 || Key == '+' || Key == '-' || (Key >= '0' && Key <= '9');
    if (!allowed)
        Key = 0;
}

namespace {

// Enter in a number field moves on like Tab, and is not typed itself.
void enterAsTabInField(char& Key)
{
    if (Key == 13) {
        SendKeyStroke(VK_TAB); // a failure leaves the focus where it is
        Key = 0;
    }
}

// Enter on a box moves on like Tab; the box itself ignores Enter.
void enterAsTabOnBox(char Key)
{
    if (Key == 13)
        SendKeyStroke(VK_TAB);
}

} // namespace

void TForm1::Edit1KeyPress(Component*, char& Key)
{
    KeyPressOnlyNumbers(Key);
    enterAsTabInField(Key);
}

void TForm1::Edit2KeyPress(Component*, char& Key)
{
    KeyPressOnlyNumbers(Key);
    enterAsTabInField(Key);
}

void TForm1::Edit3KeyPress(Component*, char& Key)
{
    KeyPressOnlyNumbers(Key);
    enterAsTabInField(Key);
}

void TForm1::Edit4KeyPress(Component*, char& Key)
{
    KeyPressOnlyNumbers(Key);
    enterAsTabInField(Key);
}

void TForm1::Edit5KeyPress(Component*, char& Key)
{
    KeyPressOnlyNumbers(Key);
    enterAsTabInField(Key);
}

void TForm1::RadioButton1KeyPress(Component*, char& Key)
{
    enterAsTabOnBox(Key);
}
void TForm1::RadioButton2KeyPress(Component*, char& Key)
{
    enterAsTabOnBox(Key);
}
void TForm1::CheckBox1KeyPress(Component*, char& Key)
{
    enterAsTabOnBox(Key);
}
void TForm1::CheckBox2KeyPress(Component*, char& Key)
{
    enterAsTabOnBox(Key);
}
void TForm1::CheckBox3KeyPress(Component*, char& Key)
{
    enterAsTabOnBox(Key);
}
