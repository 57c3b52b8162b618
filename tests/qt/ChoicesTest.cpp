// Check boxes, the radio pair, the group box's arrow keys and the buttons on
// Qt: program writes shown without echo, user changes reported once.
#include "qt/Button.h"
#include "qt/CheckBox.h"
#include "qt/Edit.h"
#include "qt/GroupBox.h"
#include "qt/RadioButton.h"

#include <QKeyEvent>
#include <QTest>

#include <array>

using namespace dovrina::qt;
namespace form = dovrina::form;

namespace {

// A window that notes the keys its children pass on to it.
class KeyRecorder : public QWidget
{
public:
    QList<int> keys;

protected:
    // Qt offers a key to the parent when the focused child ignores it, so a key noted here is one
    // that the child did not keep.
    void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
};

// The window's sex and risk-factor row: a field before the box, two radio
// buttons and four check boxes inside it, a button after it.
struct OptionsRow {
    // The form's controls first: they outlive the widgets that show them.
    form::Edit fieldModel { "field" };
    form::RadioButton maleModel { "M" };
    form::RadioButton femaleModel { "F" };
    form::CheckBox checkModels[4] { form::CheckBox("CheckBox1"), form::CheckBox("CheckBox2"),
        form::CheckBox("CheckBox3"), form::CheckBox("CheckBox4") };
    form::Button afterModel { "after" };

    // The widgets made with new below belong to this window through their parents and are deleted
    // with it. Members are initialised in the order they are declared, so the window must stand
    // before its children and the box before its buttons.
    KeyRecorder window;
    Edit* field = new Edit(fieldModel, &window);
    GroupBox* box = new GroupBox(&window);
    RadioButton* male = new RadioButton(maleModel, box);
    RadioButton* female = new RadioButton(femaleModel, box);
    QList<CheckBox*> checks;
    Button* after = nullptr; // made after the check boxes: creation order is tab order
    QStringList log; // handlers that ran, in order

    OptionsRow()
    {
        // The models are tied together here, so that checking one unchecks the other.
        form::RadioButton::group({ &maleModel, &femaleModel });
        window.resize(440, 120);
        field->setGeometry(0, 0, 41, 28);
        box->setGeometry(0, 40, 433, 33);
        male->setGeometry(8, 8, 41, 17);
        male->setText(QStringLiteral("M"));
        female->setGeometry(48, 8, 41, 17);
        female->setText(QStringLiteral("F"));
        // The entry gains "+F" if the other button still shows as checked when the handler runs. A
        // plain "M" in the log therefore proves that the old choice was cleared first.
        maleModel.onClick = [this] { log << QStringLiteral("M") + (female->isChecked() ? "+F" : ""); };
        femaleModel.onClick = [this] { log << QStringLiteral("F") + (male->isChecked() ? "+M" : ""); };
        const int lefts[] = { 144, 216, 280, 344 };
        for (int i = 0; i < 4; ++i) {
            auto* check = new CheckBox(checkModels[i], box);
            check->setGeometry(lefts[i], 8, 57, 17);
            const QString name = QStringLiteral("CheckBox%1").arg(i + 1);
            check->setObjectName(name);
            // The name is captured by value, because the local variable is gone by the time the
            // handler runs.
            checkModels[i].onClick = [this, name] { log << name; };
            checks << check;
        }
        male->setObjectName(QStringLiteral("M"));
        female->setObjectName(QStringLiteral("F"));
        // The arrow keys follow this list and wrap at its ends, from the last check box to M and
        // back.
        box->setArrowOrder({ male, female, checks[0], checks[1], checks[2], checks[3] });
        after = new Button(afterModel, &window);
        after->setGeometry(8, 80, 49, 15);
    }

    // Qt gives keyboard focus only within an active window, so tests that send keys or check focus
    // call this first. It returns false if the window does not become active in time.
    bool showActive()
    {
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

// Each slot builds its own models and widgets, so none depends on what another left. A slot ending
// in _data supplies the rows for the test of the same name, which runs once per row.
class ChoicesTest : public QObject
{
    Q_OBJECT

private slots:
    void checkBoxHandlerOnEveryChange();
    void checkBoxEnterKeepsStateAndPassesOn();
    void radioCheckRunsOnlyItsOwnHandler();
    void radioUserClick();
    void radioTabStopFollowsChecked_data();
    void radioTabStopFollowsChecked();
    void arrowsWalkTheBoxInOrder();
    void buttonKeys_data();
    void buttonKeys();
    void buttonPressFromCodeKeepsFocus();
};

void ChoicesTest::checkBoxHandlerOnEveryChange()
{
    form::CheckBox model("box");
    QWidget window;
    auto* box = new CheckBox(model, &window);
    box->resize(80, 20);
    QList<bool> seen; // the state the widget shows as each handler run finds it
    model.onClick = [&] { seen << box->isChecked(); };

    // Four writes make two changes: repeating the present state runs no handler.
    model.setChecked(true);
    model.setChecked(true);
    model.setChecked(false);
    model.setChecked(false);
    QCOMPARE(seen, QList<bool>({ true, false })); // no echo of the program's writes

    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The click checks the box and Space unchecks it again, adding one true and one false to the
    // list. The model must end unchecked too, which shows that user changes reach it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 10));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(seen, QList<bool>({ true, false, true, false }));
    QVERIFY(!model.checked());
}

void ChoicesTest::checkBoxEnterKeepsStateAndPassesOn()
{
    OptionsRow row;
    QVERIFY(row.showActive());
    CheckBox* box = row.checks[0];
    QList<int> typed;
    // The handler sees the key as a character, so Return arrives as 13, while the window below
    // receives it as Qt::Key_Return.
    row.checkModels[0].onKeyPress = [&](char& key) { typed << key; };
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());

    QTest::keyClick(box, Qt::Key_Return);
    // Return neither toggles the box nor runs its click handler, yet both the key handler and the
    // window get it.
    QVERIFY(!box->isChecked());
    QVERIFY(row.log.isEmpty());
    QCOMPARE(typed, QList<int>({ 13 }));
    QCOMPARE(row.window.keys, QList<int>({ Qt::Key_Return }));
}

void ChoicesTest::radioCheckRunsOnlyItsOwnHandler()
{
    OptionsRow row;
    row.maleModel.setChecked(true);
    QCOMPARE(row.log, QStringList({ "M" }));
    QVERIFY(row.male->isChecked());

    // The handler finds the other button already unchecked, in the widgets too.
    row.femaleModel.setChecked(true);
    QVERIFY(!row.male->isChecked());
    QVERIFY(row.female->isChecked());
    // No second "M" and no "+M": losing the check runs no handler, and F's handler ran with M
    // already cleared.
    QCOMPARE(row.log, QStringList({ "M", "F" }));

    // Qt alone refuses this for an exclusive group.
    row.femaleModel.setChecked(false);
    QVERIFY(!row.female->isChecked());
    QVERIFY(!row.male->isChecked());
    // Unchecking from code leaves the pair with no choice and logs nothing.
    QCOMPARE(row.log, QStringList({ "M", "F" }));

    row.maleModel.setChecked(true);
    QCOMPARE(row.log, QStringList({ "M", "F", "M" }));
    // The write that left both unchecked must not cost the widgets their exclusivity, which later
    // user clicks rely on.
    QVERIFY(row.male->autoExclusive());
}

void ChoicesTest::radioUserClick()
{
    OptionsRow row;
    row.maleModel.setChecked(true);
    QVERIFY(row.showActive());
    // Drops the "M" logged by the check made during set-up, so that only the clicks count.
    row.log.clear();

    QTest::mouseClick(row.female, Qt::LeftButton, {}, QPoint(6, 8));
    // A second click on the checked button changes nothing, hence a single "F" in the log.
    QTest::mouseClick(row.female, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(row.female->isChecked());
    QVERIFY(!row.male->isChecked());
    QVERIFY(row.femaleModel.checked());
    QVERIFY(!row.maleModel.checked());
    QCOMPARE(row.log, QStringList({ "F" }));
}

void ChoicesTest::radioTabStopFollowsChecked_data()
{
    QTest::addColumn<bool>("femaleChecked");
    QTest::newRow("M checked from code") << false;
    QTest::newRow("F checked from code") << true;
}

void ChoicesTest::radioTabStopFollowsChecked()
{
    QFETCH(bool, femaleChecked);
    OptionsRow row;
    // Check the other one first, so the expected button got its tab stop from a later write.
    (femaleChecked ? row.maleModel : row.femaleModel).setChecked(true);
    QVERIFY(row.showActive());
    RadioButton* expected = femaleChecked ? row.female : row.male;
    (femaleChecked ? row.femaleModel : row.maleModel).setChecked(true);

    row.field->setFocus();
    QTRY_VERIFY(row.field->hasFocus());
    // Tab must enter the box at the checked button, even when that is F, the second one created.
    // The next Tab goes straight to the first check box, so the unchecked button is never a stop,
    // and Shift+Tab comes back to the checked one.
    QTest::keyClick(row.field, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(expected));
    QTest::keyClick(expected, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(row.checks[0]));
    QTest::keyClick(row.checks[0], Qt::Key_Backtab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(expected));
}

void ChoicesTest::arrowsWalkTheBoxInOrder()
{
    OptionsRow row;
    row.maleModel.setChecked(true);
    QVERIFY(row.showActive());
    row.male->setFocus();
    QTRY_VERIFY(row.male->hasFocus());
    row.log.clear();

    // One key press, with the name of the control that must then have the focus and the sex that
    // must then be checked.
    struct Step {
        Qt::Key key;
        const char* focus;
        const char* checkedSex;
    };
    // Down and Right go forward, Up and Left go back. Each step starts where the one before it
    // ended, so the rows cannot be reordered or removed singly.
    const Step steps[] = {
        { Qt::Key_Down, "F", "F" }, // reaching F checks it
        { Qt::Key_Right, "CheckBox1", "F" },
        { Qt::Key_Down, "CheckBox2", "F" },
        { Qt::Key_Right, "CheckBox3", "F" },
        { Qt::Key_Down, "CheckBox4", "F" },
        { Qt::Key_Down, "M", "M" }, // wraps, onto a button that is no tab stop
        { Qt::Key_Up, "CheckBox4", "M" }, // and back
        { Qt::Key_Left, "CheckBox3", "M" },
        { Qt::Key_Up, "CheckBox2", "M" },
    };
    for (const Step& step : steps) {
        // The key goes to whichever control has the focus now, as it would for a user.
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from, step.key);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(step.focus));
        QCOMPARE(row.male->isChecked() ? "M" : "F", step.checkedSex);
        QCOMPARE(row.maleModel.checked() ? "M" : "F", step.checkedSex);
    }
    // Only the radio buttons ran handlers; no check box changed.
    QCOMPARE(row.log, QStringList({ "F", "M" }));
    for (const form::CheckBox& check : row.checkModels)
        QVERIFY(!check.checked());
}

void ChoicesTest::buttonKeys_data()
{
    // Key and modifiers travel as plain integers and are cast back to Qt's types when the key is
    // sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("focusOnButton");
    QTest::addColumn<int>("clicks");

    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << true << 1;
    // The keypad's Enter carries a modifier of its own, which must not count as one that blocks
    // the press; Shift, Ctrl and Alt do block it in the rows below.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << true << 1;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true << 0;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true << 0;
    QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << true << 0;
    // The key goes to the field here, and the button in the same window must not react to it.
    QTest::newRow("Return in a field: no default button") << int(Qt::Key_Return) << 0 << false << 0;
}

void ChoicesTest::buttonKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, focusOnButton);
    QFETCH(int, clicks);

    OptionsRow row;
    int pressed = 0;
    row.afterModel.onClick = [&] { ++pressed; };
    QVERIFY(row.showActive());
    // The cast gives both branches a common type, since Button and Edit pointers do not convert to
    // each other.
    QWidget* target = focusOnButton ? static_cast<QWidget*>(row.after) : row.field;
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());

    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pressed, clicks);
}

void ChoicesTest::buttonPressFromCodeKeepsFocus()
{
    OptionsRow row;
    int pressed = 0;
    row.afterModel.onClick = [&] { ++pressed; };
    QVERIFY(row.showActive());
    row.field->setFocus();
    QTRY_VERIFY(row.field->hasFocus());

    // press() runs the handler before it returns, so the count can be checked at once, and the
    // focus stays in the field, unlike a press that first moves it to the button.
    row.afterModel.press();
    QCOMPARE(pressed, 1);
    QVERIFY(row.field->hasFocus());
}

QTEST_MAIN(ChoicesTest)
#include "ChoicesTest.moc"
