// The whole window driven by real keys and clicks: start-up and activation,
// Enter as Tab, the number filter in a real field, copy, the notice, closing,
// and the worked examples typed into the widgets.
#include "WindowFixture.h"
#include "common/ReportTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QTest>
#include <QTimer>

namespace {

// Null while no window of the program is active, so tests call showAndActivate() before they send
// keys to it.
QWidget* focused()
{
    return QApplication::focusWidget();
}

// The key goes to the widget focused at the moment of the call. A test that presses Enter several
// times must first wait for the previous focus move, or two presses could land in the same
// control.
void pressEnter(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), Qt::Key_Return, modifiers);
}

// Types into a field as the user does: whole text replaced, key by key.
void type(dovrina::qt::Edit* field, const QString& text)
{
    field->enter(); // selects the whole text, so typing replaces it
    QTest::keyClicks(field, text);
}

// Queues a key on the window as the system would: it goes to whichever
// control has the focus when its turn comes.
void queueKey(QWindow* window, int key, const QString& text)
{
    // The queue takes ownership of both events, hence new without a delete. Nothing is delivered
    // until events are processed, and events of equal priority come out in the order they were
    // posted.
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

} // namespace

// QTest runs the private slots one after another, and a slot ending in _data supplies the rows for
// the test of the same name. Each test builds its own WindowFixture, but the clipboard belongs to
// the whole desktop, so a test that depends on it fills it first.
class WindowUseTest : public QObject
{
    Q_OBJECT
private slots:
    void firstActivationFocusesTheAgeAndEmptiesTheReport()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(w.RadioButton1->isChecked());
        QVERIFY(!w.RadioButton2->isChecked());
        QCOMPARE(w.Memo1->text(), QString()); // never the designed "Memo1"
        // The marker's place before any estimate. It is not the place of the lowest risk: the
        // "woman 32 lowest" row below expects 0.
        QCOMPARE(w.Shape4->left(), 8);
        QVERIFY(f.showAndActivate());
        // Polled, because the focus may arrive a little after the window becomes active.
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Edit1));
        QCOMPARE(w.Memo1->text(), QString());
    }

    void activationRunsOnlyOnce()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());

        // A report and the focus elsewhere: a second FormActivate would wipe
        // the one and move the other.
        f.form().Memo1->setText("referto");
        w.CheckBox1->setFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.CheckBox1));

        // A second top-level window takes the activation away, so coming back gives the form's
        // window a genuine second activation. Both switches are waited for: if the first never
        // happened, the checks below would pass without having tested anything.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));

        QCOMPARE(w.Memo1->text(), QStringLiteral("referto"));
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.CheckBox1));
    }

    void notOnceMoreAfterAMessageBox()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        f.form().Memo1->setText("referto");
        w.CheckBox2->setFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.CheckBox2));

        // A real modal box, closed as soon as it is up.
        f.useRealBoxes();
        // Queued before the trigger, so that it can run inside the box's own event loop even if
        // trigger() does not return until the box is gone.
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            QApplication::activeModalWidget()->close();
        });
        w.Dovrina1->trigger();
        // The return from the box is the second activation this test is about, so the report and
        // the focus are checked only after it.
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));

        QCOMPARE(w.Memo1->text(), QStringLiteral("referto"));
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.CheckBox2));
    }

    void closingCommandsCloseTheWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("chiudi") << "button";
        QTest::newRow("Esci") << "menu";
        QTest::newRow("F12") << "key";
    }

    void closingCommandsCloseTheWindow()
    {
        QFETCH(QString, how);
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        // The last branch takes whatever is neither "button" nor "menu", so a row with a new word
        // would press F12 unless it gets a branch of its own.
        if (how == QLatin1String("button"))
            QTest::mouseClick(w.Button4, Qt::LeftButton);
        else if (how == QLatin1String("menu"))
            w.Esci1->trigger();
        else
            QTest::keyClick(focused(), Qt::Key_F12);
        QTRY_VERIFY(!f.window().isVisible());
    }

    void regionalSymbolIsReadAgainWhenTheSettingsChange()
    {
        WindowFixture f;
        TForm1& form = f.form();
        form.Edit2->setText("100");
        QCOMPARE(f.widgets().Label2->caption(), QStringLiteral("13.34"));
        // Changing the default locale does not by itself tell an existing window anything; the
        // LocaleChange event sent below does. sendEvent() returns after delivery, so the event can
        // live on the stack.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(&f.window(), &change);
        // Another value goes in between so that the second 100 is a real change and Label2 is
        // written anew. Setting 100 over 100 could leave the old caption standing.
        form.Edit2->setText("120");
        form.Edit2->setText("100");
        QCOMPARE(f.widgets().Label2->caption(), QStringLiteral("13,34"));
    }

    void filterAndLimitInARealField()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        // Only the digits get through: 4 stays, "a" is dropped, 5 stays, and so do neither the
        // point nor the comma, which leaves 45.
        type(w.Edit2, QStringLiteral("4a5.,"));
        QCOMPARE(w.Edit2->text(), QStringLiteral("45"));
        // The number used for the calculation follows the typing, without leaving the field or
        // pressing a button.
        QCOMPARE(sistolica, 45.0);
        // Pasting, cutting and undoing by keyboard are dropped like other control characters.
        QApplication::clipboard()->setText(QStringLiteral("99"));
        for (Qt::Key key : { Qt::Key_V, Qt::Key_X, Qt::Key_Z }) {
            // The whole text is selected before each key so that an effect would show: a paste
            // would turn 45 into 99 and a cut would empty the field.
            w.Edit2->enter();
            QTest::keyClick(w.Edit2, key, Qt::ControlModifier);
            QCOMPARE(w.Edit2->text(), QStringLiteral("45"));
        }
        // Ctrl+Enter is a line feed: dropped, and the focus stays.
        QTest::keyClick(w.Edit2, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget*>(w.Edit2));

        // A program-written estimate longer than the limit stays editable.
        f.form().Edit3->setText("180");
        f.form().Edit4->setText("50");
        f.form().Edit5->setText("11");
        // LDL is total minus HDL minus a fifth of the triglycerides: 180 - 50 - 11/5 = 127.8.
        QCOMPARE(w.Edit6->text(), QStringLiteral("127.8"));
        // Focus given by Tab would select the whole text of a line edit, and Delete would then
        // empty it. With the mouse reason and the cursor at 3, just after "127", Delete removes
        // only the point.
        w.Edit6->setFocus(Qt::MouseFocusReason);
        w.Edit6->setCursorPosition(3);
        QTest::keyClick(w.Edit6, Qt::Key_Delete);
        QCOMPARE(w.Edit6->text(), QStringLiteral("1278"));
        // The form's own copy of the text must follow an edit made in the widget.
        QCOMPARE(f.form().Edit6->text(), std::string("1278"));
    }

    void enterWalksTheWindow()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Edit1));
        // RadioButton2 is absent because a group of radio buttons is a single Tab stop, at the
        // checked button, and RadioButton1 is checked at the start.
        const QList<QWidget*> chain { w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.RadioButton1,
            w.CheckBox1, w.CheckBox2, w.CheckBox3, w.CheckBox4 };
        for (QWidget* next : chain) {
            pressEnter();
            QTRY_COMPARE(focused(), next);
        }
        pressEnter(); // "card. isch." keeps its Enter
        QCOMPARE(focused(), static_cast<QWidget*>(w.CheckBox4));
        // Enter passed through these boxes, or stayed on the last one, without ticking them.
        QVERIFY(!w.CheckBox1->isChecked() && !w.CheckBox4->isChecked());
        QTest::keyClick(focused(), Qt::Key_Tab);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Button1));
    }

    void shiftEnterGoesBack()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        w.Edit2->enter();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Edit2));
        // Shift goes down before the first Enter and comes up after the second, as when a user
        // holds it; the release goes to whichever control has the focus by then.
        QTest::keyPress(w.Edit2, Qt::Key_Shift, Qt::ShiftModifier);
        pressEnter(Qt::ShiftModifier);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Edit1));
        pressEnter(Qt::ShiftModifier);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Memo1)); // from the age field it wraps
        QTest::keyRelease(focused(), Qt::Key_Shift);
    }

    void keysTypedRightAfterEnterReachTheNextField()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Edit1));
        // One burst, as from a fast typist or a barcode reader: 60 Enter 140 Enter.
        QWindow* window = f.window().windowHandle();
        for (const char* key : { "6", "0", "\r", "1", "4", "0", "\r" }) {
            const QString text = QString::fromLatin1(key);
            // The digit key codes are consecutive, so "6" gives Key_0 + 6, which is Key_6. This
            // works for single digits only.
            queueKey(window, text == QLatin1String("\r") ? Qt::Key_Return : Qt::Key_0 + text.toInt(), text);
        }
        // All seven keys are already waiting when the first is handled. If Enter moved the focus
        // only later, "140" would end up in the age field, giving "60140".
        QCoreApplication::processEvents();
        QCOMPARE(w.Edit1->text(), QStringLiteral("60"));
        QCOMPARE(w.Edit2->text(), QStringLiteral("140"));
        QCOMPARE(focused(), static_cast<QWidget*>(w.Edit3));
    }

    void ctrlCInAFieldCopiesTheWholeReport()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        QApplication::clipboard()->setText(QStringLiteral("prima"));
        QTest::mouseClick(w.Button3, Qt::LeftButton); // empty report: the clipboard keeps its contents
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("prima"));

        // Only the first entry names std::pair; the list's type is deduced from it and the braced
        // entries after it convert to that type.
        for (auto [field, value] : { std::pair { w.Edit1, "50" }, { w.Edit2, "140" }, { w.Edit3, "220" },
                 { w.Edit4, "45" }, { w.Edit5, "150" } })
            type(field, QString::fromLatin1(value));
        w.Edit3->enter(); // a selection in a field must not be what is copied
        QTest::keyClick(w.Edit3, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), w.Memo1->text());
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("\r\n")));
        // Sizes are compared, not texts: selectedText() separates paragraphs with U+2029 where
        // toPlainText() has a line feed, one character each. Equal sizes show that the whole
        // report was left selected.
        QCOMPARE(w.Memo1->textCursor().selectedText().size(), w.Memo1->toPlainText().size());
    }

    void noticeFromF1()
    {
        WindowFixture f;
        QVERIFY(f.showAndActivate());
        QTest::keyClick(focused(), Qt::Key_F1);
        // Without useRealBoxes() the fixture records the box here, so the test has no modal window
        // to close.
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].caption, QStringLiteral("Dovrina 1.1 - Avviso"));
        QCOMPARE(f.boxes[0].icon, dovrina::qt::MessageIcon::None);
        QCOMPARE(f.boxes[0].text.toLatin1().size(), 565); // "è", "ò" and "à" one byte each
    }

    void calcolaFromF5NamesTheBadValue()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        type(w.Edit1, QStringLiteral("80"));
        QTest::keyClick(focused(), Qt::Key_F5);
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].caption, QStringLiteral("Errore in fase input"));
        QTRY_COMPARE(focused(), static_cast<QWidget*>(w.Edit1));
        // The refused value comes back selected in full, so the next digit typed replaces it.
        QCOMPARE(w.Edit1->selectedText(), QStringLiteral("80"));
    }

    void workedExamplesTypedIntoTheWindow_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("fields"); // age, pressure, total, HDL, triglycerides
        QTest::addColumn<bool>("female");
        QTest::addColumn<QList<bool>>("factors"); // fumo, diabete, IVS
        QTest::addColumn<QString>("expected");
        // Left edge of Shape4. The rows fit about 3.76 pixels per percentage point of the ten-year
        // figure, rounded: 23.41 gives 88, 74.41 gives 280 and .69 gives 3.
        QTest::addColumn<int>("marker");
        auto r = [](std::initializer_list<QString> l) { return report(l); };
        // The two spaces after the 5 make this line as wide as the one for 10 years; they are part
        // of the expected text.
        const QString five = QStringLiteral("Stima rischio CV a 5  anni : ");
        const QString ten = QStringLiteral("Stima rischio CV a 10 anni: ");
        const QString ldlLine = QStringLiteral("stima valore colesterolo LDL : ");
        QTest::newRow("man 50 smoker")
            << "C" << QStringList { "50", "140", "220", "45", "150" } << false
            << QList<bool> { true, false, false }
            << r({ five + "11.08", ten + "23.41", ldlLine + "145", qs(kRule3) }) << 88;
        // Same patient as the row above. Only the decimal symbol in the report differs; the marker
        // stays at 88.
        QTest::newRow("man 50 smoker, decimal comma")
            << "it_IT" << QStringList { "50", "140", "220", "45", "150" } << false
            << QList<bool> { true, false, false }
            << r({ five + "11,08", ten + "23,41", ldlLine + "145", qs(kRule3) }) << 88;
        QTest::newRow("woman 60 diabetic")
            << "C" << QStringList { "60", "150", "240", "50", "150" } << true
            << QList<bool> { false, true, false }
            << r({ five + "15.44", ten + "30.58", ldlLine + "160", qs(kRule3) }) << 115;
        // Figures below one have no leading zero and no padding: ".27" and ".9".
        QTest::newRow("man 32") << "C" << QStringList { "32", "120", "180", "50", "150" } << false
                                << QList<bool> { false, false, false }
                                << r({ five + ".27", ten + ".9", ldlLine + "100", qs(kRule1) }) << 3;
        QTest::newRow("man 72") << "C" << QStringList { "72", "120", "180", "50", "150" } << false
                                << QList<bool> { false, false, false }
                                << r({ five + "9.43", ten + "20.49", ldlLine + "100", qs(kRule2) }) << 77;
        QTest::newRow("woman 40") << "C" << QStringList { "40", "110", "160", "70", "150" } << true
                                  << QList<bool> { false, false, false }
                                  << r({ five + ".2", ten + ".69", ldlLine + "60", qs(kRule1) }) << 3;
        QTest::newRow("man 65 all factors")
            << "C" << QStringList { "65", "160", "260", "38", "150" } << false
            << QList<bool> { true, true, true }
            << r({ five + "53.63", ten + "74.41", ldlLine + "192", qs(kRule3) }) << 280;
        // LDL would be 100 - 100 - 150/5 = -30, so the report has no LDL line, and the five-year
        // line ends after its label with no figure.
        QTest::newRow("woman 32 lowest")
            << "C" << QStringList { "32", "90", "100", "100", "150" } << true
            << QList<bool> { false, false, false } << r({ five, ten + ".01", qs(kRule1) }) << 0;
    }

    void workedExamplesTypedIntoTheWindow()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, fields);
        QFETCH(bool, female);
        QFETCH(QList<bool>, factors);
        QFETCH(QString, expected);
        QFETCH(int, marker);
        // The character pointer is valid only until the end of this statement, because the byte
        // array behind it is a temporary.
        WindowFixture f(locale.toLatin1().constData());
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        // Same order as the row's "fields" list, which must hold at least five entries because the
        // loop runs over the edits.
        const QList<dovrina::qt::Edit*> edits { w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5 };
        for (int i = 0; i < edits.size(); ++i)
            type(edits[i], fields[i]);
        // A new window starts with the male button checked, so only a woman needs a click.
        if (female)
            QTest::mouseClick(w.RadioButton2, Qt::LeftButton);
        // Same order as "factors". The boxes start unticked and a click toggles them, so a box is
        // clicked only when its factor is true.
        const QList<dovrina::qt::CheckBox*> boxes { w.CheckBox1, w.CheckBox2, w.CheckBox3 };
        for (int i = 0; i < boxes.size(); ++i)
            if (factors[i])
                QTest::mouseClick(boxes[i], Qt::LeftButton);
        // Nothing presses "calcola" here: the report has to follow the inputs by itself, including
        // the clicks made after the last number.
        QCOMPARE(w.Memo1->text(), expected);
        QCOMPARE(QString::fromStdString(f.form().Memo1->text()), expected);
        QCOMPARE(w.Shape4->left(), marker);
    }
};

// Supplies main() with a QApplication. The moc file included after it needs the complete class,
// since a Q_OBJECT class defined in a .cpp has its generated code compiled in the same unit.
QTEST_MAIN(WindowUseTest)
#include "WindowUseTest.moc"
