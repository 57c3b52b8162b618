// The window from start to close: creation, the first activation only, exit.
#include "FormFixture.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QTimer>

class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void stateRightAfterStart()
    {
        FormFixture f;
        TForm1& w = f.form();
        // The report tests split the memo text on this same pair, so a change here changes what
        // counts as a line there.
        QCOMPARE(acapo, std::string("\r\n"));
        QVERIFY(w.RadioButton1->isChecked());
        QVERIFY(!w.RadioButton2->isChecked());
        QVERIFY(maschio);
        // FormCreate's cascade already replaced the placeholder with an empty report.
        QCOMPARE(w.Memo1->text(), QString());
        for (double value : { eta, sistolica, colesterolo, hdl, trigliceridi, ldl, rischio10 })
            QCOMPARE(value, 0.0);
        QVERIFY(!fumo && !diabete && !ivs && !card_isch && !ldl_stimabile && !ldl_immesso);
        // The starting position is not a computed one: a risk near zero puts the marker at 0.
        QCOMPARE(w.Shape4->left(), 8);

        QVERIFY(f.showAndActivate());
        // Focus arrives through the event loop, so the check is repeated until it holds or times
        // out.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit1));
        QCOMPARE(w.Memo1->text(), QString());
    }

    void activationRunsOnlyOnce()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());

        // A report and the focus elsewhere: a second FormActivate would wipe
        // the one and move the other.
        w.Memo1->setText(QStringLiteral("referto"));
        w.CheckBox1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.CheckBox1));

        // A second top-level window takes the activation away, and handing it back gives the form
        // a real second activation. Waiting for both steps matters, since the checks below would
        // pass trivially if the form had never been left.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        QCOMPARE(w.Memo1->text(), QStringLiteral("referto"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.CheckBox1));
    }

    void notOnceMoreAfterAMessageBox()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        w.Memo1->setText(QStringLiteral("referto"));
        w.CheckBox2->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.CheckBox2));

        // A real modal box, closed as soon as it is up.
        f.useRealBoxes();
        // The timer is queued before the trigger because the box blocks in its own event loop
        // until closed. The callback runs inside that loop, waits for the modal widget to exist
        // and closes it, which lets trigger return.
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            QApplication::activeModalWidget()->close();
        });
        w.Dovrina1->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        QCOMPARE(w.Memo1->text(), QStringLiteral("referto"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.CheckBox2));
    }

    void closingFromButtonAndMenuClosesTheWindow()
    {
        // The first pass uses the button, the second the menu entry, with a new fixture because
        // the earlier window is already closed.
        for (int way = 0; way < 2; ++way) {
            FormFixture f;
            TForm1& w = f.form();
            QVERIFY(f.showAndActivate());
            if (way == 0)
                w.Button4->press();
            else
                w.Esci1->trigger();
            QTRY_VERIFY(!w.isVisible());
        }
    }

    void regionalSymbolIsReadAgainWhenTheSettingsChange()
    {
        FormFixture f;
        TForm1& w = f.form();
        w.Edit2->setText(QStringLiteral("100"));
        QCOMPARE(w.Label2->caption(), QStringLiteral("13.34"));
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        // Changing the default locale does not by itself send the window an event, so the test
        // delivers the one that a change of settings would bring.
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(&w, &change);
        // The field still holds 100, and writing the same text again need not count as a change.
        // Going through 120 forces the caption to be rebuilt: 13.34 becomes 13,34.
        w.Edit2->setText(QStringLiteral("120"));
        w.Edit2->setText(QStringLiteral("100"));
        QCOMPARE(w.Label2->caption(), QStringLiteral("13,34"));
    }

    void f12ClosesTheWindow()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        // The key goes to the focused child, as real typing would, so the window has to react
        // although it is not the direct receiver.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        QTRY_VERIFY(!w.isVisible());
    }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
