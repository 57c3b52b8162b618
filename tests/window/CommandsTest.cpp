// "calcola" with its checks, "azzera", "copia", closing and the notice.
#include "FormFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

// Expected caption of the boxes that refuse a value; the notice has a caption of its own.
const QString kCaption = QStringLiteral("Errore in fase input");

// Writes five accepted values with setText, which runs the live handlers too. The LDL estimate 220
// - 45 - 150 / 5 = 145 lands in Edit6, and a report stands in Memo1 before any button is pressed.
void fillValid(TForm1& w)
{
    w.Edit1->setText(QStringLiteral("50"));
    w.Edit2->setText(QStringLiteral("140"));
    w.Edit3->setText(QStringLiteral("220"));
    w.Edit4->setText(QStringLiteral("45"));
    w.Edit5->setText(QStringLiteral("150"));
}

} // namespace

// Each test builds its own FormFixture, which resets the globals compared here by bare name (eta,
// sistolica, ldl and others), so a test does not start with the values of the one before. Message
// boxes are counted in f.boxes.
class CommandsTest : public QObject
{
    Q_OBJECT
private slots:
    // Several rows pair the last accepted value with the first refused one, such as 72 and 73 for
    // the age or 500 and 501 for the total, so a limit moved by one makes a row fail.
    void checksAtAndPastTheirBounds_data()
    {
        QTest::addColumn<int>("field"); // 1..5
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString age = QStringLiteral("valore età non indicato o fuori range: 32 - 72");
        const QString pressure = QStringLiteral("valore sistolica non indicato o anomalo");
        const QString total = QStringLiteral("valore colesterolo non indicato o anomalo");
        const QString hdlMessage = QStringLiteral("valore HDL non indicato o anomalo");
        const QString trig = QStringLiteral("valore trigliceridi non indicato o anomalo");
        QTest::newRow("age empty") << 1 << "" << age;
        QTest::newRow("age 31") << 1 << "31" << age;
        QTest::newRow("age 32") << 1 << "32"
                                << "";
        QTest::newRow("age 72") << 1 << "72"
                                << "";
        QTest::newRow("age 73") << 1 << "73" << age;
        QTest::newRow("pressure 300") << 2 << "300"
                                      << "";
        QTest::newRow("pressure 301") << 2 << "301" << pressure;
        QTest::newRow("pressure -5") << 2 << "-5" << pressure;
        // Text that is no number is refused with the same message as a number out of range. The
        // keyboard filter would drop these letters, but setText does not pass through it.
        QTest::newRow("pressure nd") << 2 << "nd" << pressure;
        QTest::newRow("total 500") << 3 << "500"
                                   << "";
        QTest::newRow("total 501") << 3 << "501" << total;
        // The limit here is the total cholesterol of the same form, 220 from fillValid. With HDL
        // 220 the estimate is 220 - 220 - 30 = -30, and the report is still made.
        QTest::newRow("HDL equal to total") << 4 << "220"
                                            << "";
        QTest::newRow("HDL above total") << 4 << "221" << hdlMessage;
        QTest::newRow("HDL 0") << 4 << "0" << hdlMessage;
        // 1200 is far past the 400 at which the LDL estimate stops, yet the calculation accepts
        // it.
        QTest::newRow("triglycerides 1200") << 5 << "1200"
                                            << "";
        QTest::newRow("triglycerides 1201") << 5 << "1201" << trig;
    }

    void checksAtAndPastTheirBounds()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FormFixture f;
        TForm1& w = f.form();
        // Focus is compared below, and Qt reports no focus widget while no window of the
        // application is active.
        QVERIFY(f.showAndActivate());
        fillValid(w);
        const QList<dovrina::controls::Edit*> edits { w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5 };
        // Overwrites one value and leaves the other four valid, so the message can come from this
        // field alone. The field column counts from 1, the list from 0.
        edits[field - 1]->setText(text);
        // Written after the fields, since their handlers recalculate and would overwrite it. A
        // refused press must leave this text in place; an accepted one replaces it with a new
        // report.
        w.Memo1->setText(QStringLiteral("referto precedente"));
        w.Button1->press();
        if (message.isEmpty()) {
            QVERIFY(f.boxes.isEmpty());
            QVERIFY(w.Memo1->text().startsWith(QStringLiteral("Stima rischio CV a 5  anni : ")));
            // Retried for a while, so the test also passes if the focus arrives after some turns
            // of the event loop.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Memo1));
        } else {
            QCOMPARE(f.boxes.size(), 1);
            QCOMPARE(f.boxes[0].text, message);
            QCOMPARE(f.boxes[0].caption, kCaption);
            QCOMPARE(f.boxes[0].icon, dovrina::controls::MessageIcon::None);
            QCOMPARE(w.Memo1->text(), QStringLiteral("referto precedente"));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edits[field - 1]));
            // The refused text is selected whole, so typing replaces it. In the row with an empty
            // age both sides are empty strings.
            QCOMPARE(edits[field - 1]->selectedText(), edits[field - 1]->text());
        }
    }

    // The checks stop at the first failure: with age 80, pressure 350 and empty lipids there is
    // one box, the one for the age. Refused values are not rolled back but remain in the globals.
    void firstBadValueOnlyAndItStaysStored()
    {
        FormFixture f;
        TForm1& w = f.form();
        w.Edit1->setText(QStringLiteral("80"));
        w.Edit2->setText(QStringLiteral("350")); // the live report is made with 350...
        w.Button1->press();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QStringLiteral("valore età non indicato o fuori range: 32 - 72"));
        QCOMPARE(eta, 80.0);

        // The age becomes 50 again, so the next press gets past the age check and stops at the
        // pressure.
        fillValid(w);
        w.Edit2->setText(QStringLiteral("350"));
        // The button's limit of 300 does not hold while typing, so a report exists here although
        // the pressure is 350.
        const QString live = w.Memo1->text();
        QVERIFY(!live.isEmpty());
        w.Button1->press(); // ...and stays after the systolic message
        // Takes the last box because the age message of the first press is still in the list.
        QCOMPARE(f.boxes.last().text, QStringLiteral("valore sistolica non indicato o anomalo"));
        QCOMPARE(sistolica, 350.0);
        QCOMPARE(w.Memo1->text(), live);
    }

    // Puts a label and a flag out of step on purpose, then presses the button: both must be
    // rebuilt from the fields and check boxes, not taken as they stand.
    void passedChecksRewriteTheirLabelsAndRefreshTheFlags()
    {
        FormFixture f;
        TForm1& w = f.form();
        fillValid(w);
        // 400 is the first triglyceride value without an LDL estimate, so the report ends with the
        // warning, and still no box appears.
        w.Edit5->setText(QStringLiteral("400"));
        w.Label2->setCaption(QString());
        fumo = true; // out of step with its box until the click
        w.Button1->press();
        QVERIFY(f.boxes.isEmpty());
        // 140 mmHg is about 18.67 kPa.
        QCOMPARE(w.Label2->caption(), QStringLiteral("18.67"));
        QVERIFY(!fumo);
        QVERIFY(!ldl_stimabile);
        QVERIFY(w.Memo1->text().endsWith(
            QStringLiteral("Attenzione: stima del colesterolo LDL non attendibile")));
    }

    // On the empty form F5 gives one message; on the filled form it gives the report and no
    // further box, which is why the count is 1 after both presses.
    void f5IsTheCalculationWithItsBoxes()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        // Sent to the focused control and not to the window, so the key has to work from inside a
        // field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(f.boxes.size(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit1));
        fillValid(w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(f.boxes.size(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Memo1));
    }

    // Fills what the reset clears as well as what it must leave alone, then compares both groups.
    void resetFromAFullForm()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        fillValid(w);
        // Must follow fillValid, because writing a lipid field puts the estimate, here 145, back
        // into Edit6.
        w.Edit6->setText(QStringLiteral("130"));
        w.RadioButton2->setChecked(true);
        for (auto* box : { w.CheckBox1, w.CheckBox2, w.CheckBox3, w.CheckBox4 })
            box->setChecked(true);
        // Read after the last recalculation and before the reset, since both values must come
        // through it unchanged.
        const int marker = w.Shape4->left();
        const double risk = rischio10;
        // Takes the focus away from the age field, so finding it there at the end shows that the
        // reset moved it.
        w.Button3->setFocus();

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);

        for (auto* edit : { w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6 })
            QCOMPARE(edit->text(), QString());
        for (auto* label : { w.Label2, w.Label3, w.Label4, w.Label5, w.Label8 })
            QCOMPARE(label->caption(), QString());
        QCOMPARE(w.Memo1->text(), QString());
        // Checked besides the texts, because a field can look empty while its global still holds
        // the old number.
        for (double value : { eta, sistolica, colesterolo, hdl, trigliceridi, ldl })
            QCOMPARE(value, 0.0);
        QVERIFY(!fumo && !diabete && !ivs);
        QVERIFY(w.RadioButton1->isChecked() && maschio);
        // Left alone: "card. isch.", the last risk and the marker.
        QVERIFY(w.CheckBox4->isChecked() && card_isch);
        QCOMPARE(rischio10, risk);
        QCOMPARE(w.Shape4->left(), marker);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit1));
    }

    // Fields are already empty, the first sex button is on and the boxes are clear, so the reset
    // changes nothing that sets off a recalculation. Memo1 is therefore emptied by the reset
    // itself, not by calcola.
    void resetOfAnEmptyFormRunsNoHandler()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        w.Memo1->setText(QStringLiteral("testo"));
        const int before = w.calcolaRuns;
        w.azzera1->trigger();
        QCOMPARE(w.calcolaRuns, before);
        QCOMPARE(w.Memo1->text(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit1));
    }

    void copyPutsTheWholeReportWithCrLf()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        // Known contents make it visible if an empty report were copied as empty text.
        QApplication::clipboard()->setText(QStringLiteral("prima"));
        w.Button3->press(); // empty report: the clipboard keeps its contents
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("prima"));

        fillValid(w);
        w.Edit3->enter(); // a selection in a field must not be what is copied
        // A plain line edit would put its selected "220" on the clipboard at this key; the
        // expected result is the report.
        QTest::keyClick(w.Edit3, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), w.Memo1->text());
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("\r\n")));
        // Compares lengths, not texts: selectedText() marks a line break with U+2029 and
        // toPlainText() with a line feed, one character either way. The CR LF of text() would make
        // the count longer.
        QCOMPARE(w.Memo1->textCursor().selectedText().size(), w.Memo1->toPlainText().size());
    }

    // Checks the notice by total length, line count and a few whole lines, so an edit to a line
    // not quoted here still shows if it alters the length.
    void noticeText()
    {
        FormFixture f;
        QVERIFY(f.showAndActivate());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(f.boxes.size(), 1);
        const QString text = f.boxes[0].text;
        QCOMPARE(f.boxes[0].caption, QStringLiteral("Dovrina 1.1 - Avviso"));
        QCOMPARE(f.boxes[0].icon, dovrina::controls::MessageIcon::None);
        // Single-byte characters: "è", "ò" and "à" count one each.
        QCOMPARE(text.toLatin1().size(), 565);
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        // Nine lines mean eight CR LF pairs, so 16 of the 565 characters are line breaks.
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0],
            QStringLiteral(
                "Questo programma è destinato solo ed esclusivamente a personale medico qualificato."));
        QVERIFY(lines[1].isEmpty() && lines[5].isEmpty() && lines[7].isEmpty());
        QCOMPARE(lines[3],
            QStringLiteral("La valutazione colesterolo LDL viene effettuata con la formula di Friedewald, "
                           "quando il valore"));
        QCOMPARE(lines[8],
            QStringLiteral("L'autore declina qualsiasi responsabilità per problemi derivanti dall'uso del "
                           "presente software."));
        QVERIFY(!text.endsWith(QStringLiteral("\r\n")));
    }
};

// Supplies main() with a QApplication. The moc file is included after it because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
