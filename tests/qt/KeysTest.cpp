// The typed character the key handlers see, and dropping a keystroke by it.
#include "qt/Edit.h"
#include "qt/KeyPressEvent.h"
#include "qt/TypedChar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

using namespace dovrina::qt;
namespace form = dovrina::form;

namespace {

// Stands for "no character typed" in the expected column. Real characters are compared as 0 to
// 255, so -1 cannot collide with one.
constexpr int noCharacter = -1;

// Digits, signs, Backspace and Enter, as the number fields take them.
void numbersOnly(char& key)
{
    // Control letters fall outside this set, so Ctrl+V (22), Ctrl+X (24) and Ctrl+Z (26) are
    // refused like any letter. The decimal point is refused too.
    const bool kept = key == 8 || key == 13 || key == '+' || key == '-' || (key >= '0' && key <= '9');
    // Zero is how a model's key handler says the keystroke is to be dropped; a kept key is left
    // unchanged.
    if (!kept)
        key = 0;
}

} // namespace

// Checks the key path in three layers: the character worked out from a bare QKeyEvent, the drop
// decision a handler makes on it, and the effect on a real Edit widget joined to its form model.
// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for its namesake.
class KeysTest : public QObject
{
    Q_OBJECT

private slots:
    void typedCharacter_data();
    void typedCharacter();
    void dropByKeyPressRules();
    void filterDropsCharactersNotEditingKeys();
    void ctrlLettersDoNotEditAFilteredField();
};

void KeysTest::typedCharacter_data()
{
    // Names and types here must match the QFETCH calls in typedCharacter. That is why the enum
    // keys and char literals in the rows are cast to int.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    const int ctrl = Qt::ControlModifier;
    const int keypad = Qt::KeypadModifier;
    const int shift = Qt::ShiftModifier;
    // Ctrl with a letter gives the letter's place in the alphabet, V being the 22nd, whether the
    // event text holds the plain letter or the control character already.
    QTest::newRow("Ctrl+V as QTest sends it") << int(Qt::Key_V) << ctrl << "v" << 22;
    QTest::newRow("Ctrl+V as X sends it") << int(Qt::Key_V) << ctrl << "\x16" << 22;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "x" << 24;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "z" << 26;
    QTest::newRow("Ctrl+Shift+A") << int(Qt::Key_A) << (ctrl | shift) << "A" << 1;
    // Ctrl turns Enter's 13 into 10 on both Enter keys, though the text is CR either way; Shift
    // leaves it at 13.
    QTest::newRow("Ctrl+Return (X gives CR)") << int(Qt::Key_Return) << ctrl << "\r" << 10;
    QTest::newRow("Ctrl+keypad Enter") << int(Qt::Key_Enter) << (ctrl | keypad) << "\r" << 10;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << "\r" << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << "\r" << 13;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << shift << "\r" << 13;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "\x1b" << 27;
    QTest::newRow("a") << int(Qt::Key_A) << 0 << "a" << int('a');
    QTest::newRow("Shift+a") << int(Qt::Key_A) << shift << "A" << int('A');
    QTest::newRow("keypad 5") << int(Qt::Key_5) << keypad << "5" << int('5');
    QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << "-" << int('-');
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << " " << int(' ');
    QTest::newRow("Latin-1 e grave") << int(Qt::Key_Egrave) << 0 << QString(QChar(0xe8)) << 0xe8;
    // Where Windows-1252 and Latin-1 differ: the key handlers get what the Windows program gives them.
    QTest::newRow("euro sign") << int(Qt::Key_unknown) << 0 << QString(QChar(0x20ac)) << 0x80;
    // U+0080 has no place in Windows-1252, where byte 0x80 is the euro sign. It still counts as a
    // typed character, so '?' is expected and not noCharacter.
    QTest::newRow("C1 control, no character")
        << int(Qt::Key_unknown) << 0 << QString(QChar(0x80)) << int('?');
    QTest::newRow("CJK") << int(Qt::Key_unknown) << 0 << QString(QChar(0x4e2d)) << int('?');
    // Text alone does not decide: Delete carries DEL here and Ctrl+1 below carries "1", yet
    // neither counts as typing.
    QTest::newRow("Delete (X text DEL)") << int(Qt::Key_Delete) << 0 << "\x7f" << noCharacter;
    QTest::newRow("Delete, no text") << int(Qt::Key_Delete) << 0 << "" << noCharacter;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "" << noCharacter;
    QTest::newRow("F5") << int(Qt::Key_F5) << 0 << "" << noCharacter;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << shift << "" << noCharacter;
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << ctrl << "1" << noCharacter;
}

void KeysTest::typedCharacter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, expected);

    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    char character = 0;
    const bool types = typedChar(event, character);
    // Where char is signed, 0xe8 would read as -24 and 0xff as -1, the same as noCharacter; the
    // cast keeps the byte positive.
    QCOMPARE(types ? static_cast<unsigned char>(character) : noCharacter, expected);
}

void KeysTest::dropByKeyPressRules()
{
    const QKeyEvent digit(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    const QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    const QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);

    // Adapts the zeroing style of numbersOnly to a TypedHandler, which returns true to keep the
    // key. For 'a' the key becomes 0, the result is false and the event is dropped.
    const TypedHandler filter = [](char& key) {
        numbersOnly(key);
        return key != 0;
    };
    QVERIFY(!dropByKeyPress(digit, filter));
    QVERIFY(dropByKeyPress(letter, filter));

    int calls = 0;
    const TypedHandler dropAll = [&](char&) {
        ++calls;
        return false;
    };
    // Left types no character, so even a handler that refuses everything is not asked and the key
    // goes through.
    QVERIFY(!dropByKeyPress(left, dropAll));
    QCOMPARE(calls, 0);
}

void KeysTest::filterDropsCharactersNotEditingKeys()
{
    form::Edit model("Edit");
    model.onKeyPress = numbersOnly;
    Edit edit(model);
    QTest::keyClicks(&edit, QStringLiteral("4a5.,x"));
    QCOMPARE(edit.text(), QStringLiteral("45"));

    // Keys that type nothing stay with the field.
    model.setText("130.2");
    edit.setCursorPosition(0);
    // The cursor moves behind the 1, so Delete takes out the 3 of "130.2".
    QTest::keyClick(&edit, Qt::Key_Right);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), QStringLiteral("10.2"));
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("10."));
    // Edits made in the widget must reach the model as well.
    QCOMPARE(model.text(), std::string("10."));
}

void KeysTest::ctrlLettersDoNotEditAFilteredField()
{
    form::Edit model("Edit");
    model.onKeyPress = numbersOnly;
    Edit edit(model);
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    model.setText("12");
    edit.selectAll();

    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    // Had the paste gone through, the text would be "99"; had the cut, it would be empty.
    QCOMPARE(edit.text(), QStringLiteral("12"));
    // Backspace is 8, which the filter keeps, so it clears the selected text. An undo by Ctrl+Z
    // would bring "12" back, hence the check for an empty field.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit.text(), QString());

    // Without a filter the same keys reach QLineEdit.
    form::Edit plainModel("plain");
    Edit plain(plainModel);
    plainModel.setText("12");
    plain.selectAll();
    QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(plain.text(), QStringLiteral("99"));
}

QTEST_MAIN(KeysTest)
#include "KeysTest.moc"
