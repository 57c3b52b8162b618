// Keyboard entry: the number filter, Enter as Tab, and keys that must keep working.
#include "FormFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

namespace {

// Null while no window of the application is active, so tests that use it call showAndActivate()
// first.
QWidget* focused()
{
    return QApplication::focusWidget();
}

// Looks up the focused control at the moment of the call, so several calls in a row follow the
// focus from field to field.
void pressEnter(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), Qt::Key_Return, modifiers);
}

// Queues a key on the window as the system would: it goes to whichever
// control has the focus when its turn comes.
void queueKey(QWindow* window, int key, const QString& text)
{
    // The events are made with new because postEvent takes ownership of them and deletes them
    // after delivery. Nothing is delivered until the event loop runs.
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

} // namespace

// Covers both ways a key reaches a field: the filter called directly with a character, and real
// key events sent to the shown window, where focus and selection matter.
class KeyboardTest : public QObject
{
    Q_OBJECT
private slots:
    // The filter takes the character by reference and sets it to 0 to drop it. All 256 codes are
    // tried; code 0 comes out as 0 either way and is not counted as passed.
    void filterLetsThroughDigitsSignsBackspaceAndEnter()
    {
        FormFixture f;
        QString passed;
        for (int code = 0; code < 256; ++code) {
            char key = static_cast<char>(code);
            f.form().KeyPressOnlyNumbers(key);
            if (key != 0) {
                // Codes above 127 may be negative as a char, so the expected side gets the same
                // cast as the input.
                QCOMPARE(key, static_cast<char>(code)); // left unchanged, never replaced
                passed += QString::number(code) + QLatin1Char(' ');
            }
        }
        // Backspace is 8, Enter 13, plus 43, minus 45, and the digits run from 48 to 57. Point and
        // comma are not among them.
        QCOMPARE(passed, QStringLiteral("8 13 43 45 48 49 50 51 52 53 54 55 56 57 "));
    }

    void typingKeepsOnlyWholeSignedNumbers()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        w.Edit2->enter();
        QTest::keyClicks(w.Edit2, QStringLiteral("4a5"));
        QCOMPARE(w.Edit2->text(), QStringLiteral("45"));
        QTest::keyClicks(w.Edit2, QStringLiteral(".,"));
        QCOMPARE(w.Edit2->text(), QStringLiteral("45"));
        w.Edit3->enter();
        QTest::keyClicks(w.Edit3, QStringLiteral("4-5"));
        QCOMPARE(w.Edit3->text(), QStringLiteral("4-5"));
        // The filter looks at single characters, so a sign between digits stays in the text; the
        // stored total is 4, the number in front of it.
        QCOMPARE(colesterolo, 4.0);

        // Pasting, cutting and undoing by keyboard are dropped like other control characters.
        QApplication::clipboard()->setText(QStringLiteral("99"));
        // enter() selects the whole "45", so a paste that got through would leave "99" and a cut
        // would leave nothing.
        for (Qt::Key key : { Qt::Key_V, Qt::Key_X, Qt::Key_Z }) {
            w.Edit2->enter();
            QTest::keyClick(w.Edit2, key, Qt::ControlModifier);
            QCOMPARE(w.Edit2->text(), QStringLiteral("45"));
        }
        // Ctrl+Enter is a line feed: dropped, and the focus stays.
        QTest::keyClick(w.Edit2, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget*>(w.Edit2));
    }

    // The estimate is 180 - 50 - 11 / 5 = 127.8. Its decimal point is written by the program,
    // though the filter would refuse it from the keyboard, and the user must still be able to edit
    // around it.
    void programWrittenEstimateStaysEditable()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        w.Edit3->setText(QStringLiteral("180"));
        w.Edit4->setText(QStringLiteral("50"));
        w.Edit5->setText(QStringLiteral("11"));
        QCOMPARE(w.Edit6->text(), QStringLiteral("127.8"));
        w.Edit6->setFocus(Qt::MouseFocusReason);
        // Position 5 is the end of "127.8". Two steps left put the cursor before the point, Delete
        // removes the point, and Backspace then removes the 7, leaving "128".
        w.Edit6->setCursorPosition(5);
        QTest::keyClick(w.Edit6, Qt::Key_Left);
        QTest::keyClick(w.Edit6, Qt::Key_Left);
        QTest::keyClick(w.Edit6, Qt::Key_Delete);
        QCOMPARE(w.Edit6->text(), QStringLiteral("1278"));
        QTest::keyClick(w.Edit6, Qt::Key_Backspace);
        QCOMPARE(w.Edit6->text(), QStringLiteral("128"));
    }

    void enterWalksTheForm_data()
    {
        QTest::addColumn<bool>("female");
        QTest::newRow("M checked") << false;
        QTest::newRow("F checked") << true;
    }

    // Follows Enter from the age field to the last check box. Of the two sex buttons the chain
    // visits the checked one, hence the run for each sex.
    void enterWalksTheForm()
    {
        QFETCH(bool, female);
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        if (female)
            w.RadioButton2->setChecked(true);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Edit1));
        QWidget* sex = female ? static_cast<QWidget*>(w.RadioButton2) : w.RadioButton1;
        const QList<QWidget*> chain { w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, sex, w.CheckBox1,
            w.CheckBox2, w.CheckBox3, w.CheckBox4 };
        for (QWidget* next : chain) {
            pressEnter();
            QTRY_COMPARE(focused(), next);
        }
        // "card. isch." has no Enter of its own; Tab goes on to "calcola".
        pressEnter();
        // Compared at once and without retries, because here the focus is expected to stay.
        QCOMPARE(focused(), static_cast<QWidget*>(w.CheckBox4));
        QVERIFY(!w.CheckBox4->isChecked());
        // Enter must move on without toggling the boxes or the sex buttons it passes.
        QVERIFY(!w.CheckBox1->isChecked() && !w.CheckBox2->isChecked() && !w.CheckBox3->isChecked());
        QCOMPARE(w.RadioButton2->isChecked(), female);
    }

    // Without the selection, typing 120 after arriving by Enter would add to the old 140 and not
    // replace it.
    void enteredFieldHasItsTextSelected()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        w.Edit2->setText(QStringLiteral("140"));
        pressEnter();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Edit2));
        QCOMPARE(w.Edit2->selectedText(), QStringLiteral("140"));
        QTest::keyClicks(w.Edit2, QStringLiteral("120"));
        QCOMPARE(w.Edit2->text(), QStringLiteral("120"));
    }

    void shiftEnterGoesBack()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        w.Edit3->enter();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Edit3));
        // Shift is held down over three Enters, as on a real keyboard, and released on whichever
        // control has the focus by then.
        QTest::keyPress(w.Edit3, Qt::Key_Shift, Qt::ShiftModifier);
        pressEnter(Qt::ShiftModifier);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Edit2));
        // These two presses go from the pressure to the age and from there to the report. No event
        // loop turn lies between them, so the first must have moved the focus before it returns.
        pressEnter(Qt::ShiftModifier);
        pressEnter(Qt::ShiftModifier);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Memo1)); // from the age field it wraps
        QTest::keyRelease(focused(), Qt::Key_Shift);
    }

    // Enter has to move the focus while it is being handled. If the move were posted for later, it
    // would queue behind the digits already waiting, and the age would read 60140.
    void keysTypedRightAfterEnterReachTheNextField()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Edit1));
        // One burst, as from a fast typist or a barcode reader: 60 Enter 140 Enter.
        QWindow* window = w.windowHandle();
        // Qt numbers Key_0 to Key_9 in sequence, so adding the digit 6 to Key_0 gives Key_6.
        for (const QString& key : { QStringLiteral("6"), QStringLiteral("0") })
            queueKey(window, Qt::Key_0 + key.toInt(), key);
        // The text is a carriage return, code 13, one of the characters the filter lets through.
        queueKey(window, Qt::Key_Return, QStringLiteral("\r"));
        for (const QString& key : { QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("0") })
            queueKey(window, Qt::Key_0 + key.toInt(), key);
        queueKey(window, Qt::Key_Return, QStringLiteral("\r"));
        QCoreApplication::processEvents();
        QCOMPARE(w.Edit1->text(), QStringLiteral("60"));
        QCOMPARE(w.Edit2->text(), QStringLiteral("140"));
        // No retry: the focus must be in place as soon as the queued keys have been processed.
        QCOMPARE(focused(), static_cast<QWidget*>(w.Edit3));
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
