// Recalculation while the user types: the handlers, the LDL field estimate and
// the order in which they nest.
#include "FormFixture.h"
#include "ReportTexts.h"

#include <QApplication>
#include <QTest>

namespace {

// Types into a field as the user does: whole text replaced, key by key.
void type(dovrina::controls::Edit* field, const QString& text)
{
    field->enter(); // selects the whole text, so typing replaces it
    // keyClicks with an empty string would send nothing and leave the old text selected; Backspace
    // deletes the selection.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

// Sets the three fields in the order total, HDL, triglycerides. Each write runs its handler, and
// on a fresh form the estimate can be made at the third, when all three values are there.
void lipids(TForm1& w, const char* total, const char* hdlValue, const char* trig)
{
    w.Edit3->setText(QString::fromLatin1(total));
    w.Edit4->setText(QString::fromLatin1(hdlValue));
    w.Edit5->setText(QString::fromLatin1(trig));
}

// A complete patient written from code: man 50, smoker, 140 mmHg.
void patient(TForm1& w, const char* trig = "150")
{
    w.Edit1->setText(QStringLiteral("50"));
    w.Edit2->setText(QStringLiteral("140"));
    w.CheckBox1->setChecked(true);
    // The lipids come last, so their handlers already find age, pressure and smoking in place and
    // the full report is there on return.
    lipids(w, "220", "45", trig);
}

// An empty report gives a list with one empty string, not an empty list.
QStringList lines(TForm1& w)
{
    return w.Memo1->text().split(QStringLiteral("\r\n"));
}

} // namespace

// Nearly all tests here watch three things at once: the field texts, the globals behind them, and
// calcolaRuns. The counter shows how often a change recalculated, which the report text alone
// would hide.
class LiveTest : public QObject
{
    Q_OBJECT
private slots:
    // The estimate is total - HDL - triglycerides / 5, so the first row gives 250 - 40 - 79.8 =
    // 130.2. At triglycerides 400, or when the result is not above 0 as in 100 - 60 - 40, the
    // field shows "nd", ldl is 0 and the label is empty.
    void ldlFieldEstimates_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("hdlValue");
        QTest::addColumn<QString>("trig");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("ldlAfter");
        QTest::addColumn<QString>("label");
        QTest::newRow("estimate") << "250"
                                  << "40"
                                  << "399"
                                  << "130.2" << 130.2 << "3.4";
        QTest::newRow("triglycerides 400") << "250"
                                           << "40"
                                           << "400"
                                           << "nd" << 0.0 << "";
        QTest::newRow("exactly 0") << "100"
                                   << "60"
                                   << "200"
                                   << "nd" << 0.0 << "";
        // 300 - 30 - 0.2 = 269.8, about 6.98 mmol/L. The label rounds an estimate to one decimal
        // and drops a closing zero, so it shows "7".
        QTest::newRow("shown whole past the limit") << "300"
                                                    << "30"
                                                    << "1"
                                                    << "269.8" << 269.8 << "7";
        QTest::newRow("whole number") << "220"
                                      << "45"
                                      << "150"
                                      << "145" << 145.0 << "3.7";
    }

    void ldlFieldEstimates()
    {
        QFETCH(QString, total);
        QFETCH(QString, hdlValue);
        QFETCH(QString, trig);
        QFETCH(QString, field);
        QFETCH(double, ldlAfter);
        QFETCH(QString, label);
        FormFixture f;
        TForm1& w = f.form();
        // Each toLatin1() result is a temporary that lives until the call is over, so lipids may
        // use the pointers but must not keep them.
        lipids(w, total.toLatin1(), hdlValue.toLatin1(), trig.toLatin1());
        QCOMPARE(w.Edit6->text(), field);
        QCOMPARE(ldl, ldlAfter);
        QCOMPARE(w.Label8->caption(), label);
    }

    // A lipid that is emptied or not positive makes no new estimate. Its own value and label are
    // cleared, while the LDL field and its label keep what they showed.
    void lipidHandlersPassOverNonPositiveValues()
    {
        FormFixture f;
        TForm1& w = f.form();
        lipids(w, "250", "40", "399");
        QCOMPARE(w.Edit6->text(), QStringLiteral("130.2"));

        // Without a total cholesterol the estimate keeps its old contents.
        w.Edit3->setText(QString());
        QCOMPARE(colesterolo, 0.0);
        QCOMPARE(w.Label3->caption(), QString());
        // No estimate follows although HDL is valid, because the total is 0. With the old total of
        // 250 it would have become 250 - 50 - 79.8 = 120.2.
        w.Edit4->setText(QStringLiteral("50"));
        QCOMPARE(w.Edit6->text(), QStringLiteral("130.2"));
        QCOMPARE(w.Label8->caption(), QStringLiteral("3.4"));
    }

    // First 150 - 100 - 60 = -10 writes "nd", and the LDL handler reads that back as 0. Then 150 -
    // 120 - 60 = -30 writes the same "nd": the text does not change, the handler does not run, and
    // the computed -30 stays in ldl and in the label.
    void unchangedNdKeepsTheComputedNegativeEstimate()
    {
        FormFixture f;
        TForm1& w = f.form();
        lipids(w, "150", "100", "300");
        QCOMPARE(w.Edit6->text(), QStringLiteral("nd"));
        w.Edit4->setText(QStringLiteral("120"));
        QCOMPARE(w.Edit6->text(), QStringLiteral("nd"));
        QCOMPARE(ldl, -30.0); // no age yet, so calcola never read the field back
        QCOMPARE(w.Label8->caption(), QStringLiteral("-.8"));
    }

    // With triglycerides 500 there is no estimate, so a measured LDL can be typed over "nd". It is
    // stored and shown in mmol/L, but the report has no line for it, since that line is for
    // estimates.
    void typedLdlUnderHighTriglycerides()
    {
        FormFixture f;
        TForm1& w = f.form();
        patient(w, "500");
        QCOMPARE(w.Edit6->text(), QStringLiteral("nd"));
        QVERIFY(!ldl_stimabile);

        const int before = w.calcolaRuns;
        type(w.Edit6, QStringLiteral("130"));
        QCOMPARE(ldl, 130.0);
        // A typed value gets two decimals in the label, where an estimate gets one: 130 mg/dL is
        // about 3.36 mmol/L.
        QCOMPARE(w.Label8->caption(), QStringLiteral("3.36"));
        QCOMPARE(w.calcolaRuns - before, 3); // one run per keystroke: "1", "13", "130"
        QVERIFY(!lines(w).join(QString()).contains(QStringLiteral("LDL :")));

        // Any lipid change replaces the typed value.
        w.Edit3->setText(QStringLiteral("230"));
        QCOMPARE(w.Edit6->text(), QStringLiteral("nd"));
    }

    // The handler of a lipid field writes the estimate into Edit6. That write runs the LDL handler
    // with its own calcola, nested inside the first handler, which then runs calcola too: two runs
    // for one change.
    void lipidDigitRunsCalcolaTwiceWithTheSameReport()
    {
        FormFixture f;
        TForm1& w = f.form();
        patient(w);
        // Calls calcola by hand, so the count taken next starts after this extra run.
        const QString single = [&] {
            w.calcola();
            return w.Memo1->text();
        }();

        int before = w.calcolaRuns;
        w.Edit3->setText(QStringLiteral("221")); // estimate 145 -> 146
        QCOMPARE(w.calcolaRuns - before, 2);
        // The total has changed, so the report must differ from the earlier one; an equal text
        // would mean that the two runs did not update it.
        QVERIFY(w.Memo1->text() != single);
        const QString twice = w.Memo1->text();
        // One more run must not alter the report, so the nested runs have left the state settled.
        w.calcola();
        QCOMPARE(w.Memo1->text(), twice);

        // With "nd" already in the field the write changes nothing: one run.
        w.Edit5->setText(QStringLiteral("450"));
        QCOMPARE(w.Edit6->text(), QStringLiteral("nd"));
        before = w.calcolaRuns;
        w.Edit3->setText(QStringLiteral("230"));
        QCOMPARE(w.calcolaRuns - before, 1);
    }

    // The age handler stores what is typed but does not recalculate for 73, 600 or -60, so the old
    // report stays. A low age such as 8 does recalculate, and calcola then empties the report.
    void ageBoundsOfTheLiveHandler()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        patient(w);
        w.Edit1->setText(QStringLiteral("60"));
        const QString at60 = w.Memo1->text();
        QVERIFY(!at60.isEmpty());

        // A third digit or a sign: stored, nothing recalculated...
        for (const QString& text : { QStringLiteral("600"), QStringLiteral("-60") }) {
            w.Edit1->setText(text);
            QCOMPARE(w.Memo1->text(), at60);
        }
        // The stored age is now -60 while the report still belongs to 60.
        QCOMPARE(eta, -60.0);
        // ...until another handler recalculates.
        w.CheckBox2->setChecked(true);
        // calcola finds an age outside its range and leaves an empty report, not an old one.
        QCOMPARE(w.Memo1->text(), QString());

        // 72 is the last age that recalculates, so a new report appears here.
        w.Edit1->setText(QStringLiteral("72"));
        QVERIFY(!w.Memo1->text().isEmpty());
        const QString at72 = w.Memo1->text();
        w.Edit1->setText(QStringLiteral("73"));
        QCOMPARE(w.Memo1->text(), at72);
        const int before = w.calcolaRuns;
        // Typing an age passes through one digit values like this, so the report goes empty until
        // the second digit makes the age valid.
        w.Edit1->setText(QStringLiteral("8"));
        QCOMPARE(w.calcolaRuns - before, 1);
        QCOMPARE(w.Memo1->text(), QString());
    }

    // Emptying the pressure sets it to 0 and clears its label without a recalculation. The report
    // therefore goes on showing the old pressure's risk until something else, here the third check
    // box, runs calcola.
    void emptiedPressureLeavesTheReportUntilTheNextRecalculation()
    {
        FormFixture f;
        TForm1& w = f.form();
        patient(w);
        const QString full = w.Memo1->text();
        type(w.Edit2, QString());
        QCOMPARE(sistolica, 0.0);
        QCOMPARE(w.Label2->caption(), QString());
        QCOMPARE(w.Memo1->text(), full);
        w.CheckBox3->setChecked(true);
        QCOMPARE(w.Memo1->text(), QString());
    }

    // ldl_stimabile turns false at exactly 400. It follows the last positive triglyceride value,
    // so emptying the field does not turn it back on.
    void triglycerideThresholdOfTheEstimate()
    {
        FormFixture f;
        TForm1& w = f.form();
        lipids(w, "250", "40", "399");
        QVERIFY(ldl_stimabile);
        w.Edit5->setText(QStringLiteral("400"));
        QVERIFY(!ldl_stimabile);
        // 400 mg/dL of triglycerides is about 4.52 mmol/L.
        QCOMPARE(w.Label5->caption(), QStringLiteral("4.52"));
        QCOMPARE(w.Edit6->text(), QStringLiteral("nd"));
        // An emptied field leaves the flag as it was.
        w.Edit5->setText(QString());
        QVERIFY(!ldl_stimabile);
    }

    // Clicking a radio button that is already on changes no state. Switching to the other one
    // changes two buttons, one off and one on, but must give a single run of calcola.
    void clickingTheCheckedSexButtonRunsNothing()
    {
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        int before = w.calcolaRuns;
        QTest::mouseClick(w.RadioButton1, Qt::LeftButton);
        QCOMPARE(w.calcolaRuns, before);
        QTest::mouseClick(w.RadioButton2, Qt::LeftButton);
        QCOMPARE(w.calcolaRuns, before + 1);
        QVERIFY(!maschio);
        QTest::mouseClick(w.RadioButton1, Qt::LeftButton);
        QCOMPARE(w.calcolaRuns, before + 2);
        QVERIFY(maschio);
    }

    // A typed LDL sets ldl_immesso, which keeps both the estimate line and the warning out of the
    // report. It must lose its effect as soon as a lipid changes or the form is reset.
    void typedLdlOnlyCountsForTheCurrentValues()
    {
        FormFixture f;
        TForm1& w = f.form();
        patient(w, "450");
        type(w.Edit6, QStringLiteral("160"));
        QVERIFY(ldl_immesso);
        QCOMPARE(lines(w).size(), 3); // two risk lines and the advice: no LDL line, no warning
        QVERIFY(!w.Memo1->text().contains(kWarning));

        // An estimate is possible again: 220 - 45 - 30 = 145 replaces the typed 160, and its line
        // returns as the third of the report.
        w.Edit5->setText(QStringLiteral("150"));
        QCOMPARE(w.Edit6->text(), QStringLiteral("145"));
        QCOMPARE(lines(w).value(2), QStringLiteral("stima valore colesterolo LDL : 145"));

        // A new patient after a reset with triglycerides 500 and "nd": the warning again.
        w.Button2->press();
        patient(w, "500");
        QCOMPARE(w.Edit6->text(), QStringLiteral("nd"));
        QCOMPARE(lines(w).last(), kWarning);
    }

    void commaEstimateReadsBackWhole_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::newRow("point") << "C"
                               << "150.6"
                               << "3.9";
        QTest::newRow("comma") << "it_IT"
                               << "150,6"
                               << "3,9";
    }

    // The estimate 213 - 45 - 87 / 5 = 150.6 is written with the decimal symbol of the locale and
    // read back from the field. If the comma ended the number, ldl would become 150.
    void commaEstimateReadsBackWhole()
    {
        QFETCH(QString, locale);
        QFETCH(QString, field);
        QFETCH(QString, label);
        FormFixture f(locale.toLatin1().constData());
        TForm1& w = f.form();
        // Age and pressure are filled in first, so that calcola has valid values and makes a
        // report with the LDL line.
        w.Edit1->setText(QStringLiteral("50"));
        w.Edit2->setText(QStringLiteral("140"));
        lipids(w, "213", "45", "87");
        QCOMPARE(w.Edit6->text(), field);
        QCOMPARE(ldl, 150.6);
        QCOMPARE(lines(w).value(2), QStringLiteral("stima valore colesterolo LDL : ") + field);
        QCOMPARE(w.Label8->caption(), label);
    }

    // The report drops the zero before the decimal point and closing zeros, as in ".27" and ".9".
    // In these rows the marker is the ten-year risk times about 3.76, rounded: 23.41 gives 88 and
    // 0.69 gives 3.
    void workedExamplesTypedIntoTheWindow_data()
    {
        QTest::addColumn<QStringList>("fields"); // age, pressure, total, HDL, triglycerides
        QTest::addColumn<bool>("female");
        QTest::addColumn<QList<bool>>("factors"); // fumo, diabete, IVS
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("marker");
        auto r = [](std::initializer_list<QString> l) { return report(l); };
        const QString five = QStringLiteral("Stima rischio CV a 5  anni : ");
        const QString ten = QStringLiteral("Stima rischio CV a 10 anni: ");
        const QString ldlLine = QStringLiteral("stima valore colesterolo LDL : ");
        QTest::newRow("man 50 smoker")
            << QStringList { "50", "140", "220", "45", "150" } << false << QList<bool> { true, false, false }
            << r({ five + "11.08", ten + "23.41", ldlLine + "145", kRule3 }) << 88;
        QTest::newRow("woman 60 diabetic")
            << QStringList { "60", "150", "240", "50", "150" } << true << QList<bool> { false, true, false }
            << r({ five + "15.44", ten + "30.58", ldlLine + "160", kRule3 }) << 115;
        QTest::newRow("man 32") << QStringList { "32", "120", "180", "50", "150" } << false
                                << QList<bool> { false, false, false }
                                << r({ five + ".27", ten + ".9", ldlLine + "100", kRule1 }) << 3;
        // A ten-year risk of 20.49 still belongs with kRule2, while 23.41 in the first row belongs
        // with kRule3.
        QTest::newRow("man 72") << QStringList { "72", "120", "180", "50", "150" } << false
                                << QList<bool> { false, false, false }
                                << r({ five + "9.43", ten + "20.49", ldlLine + "100", kRule2 }) << 77;
        QTest::newRow("woman 40") << QStringList { "40", "110", "160", "70", "150" } << true
                                  << QList<bool> { false, false, false }
                                  << r({ five + ".2", ten + ".69", ldlLine + "60", kRule1 }) << 3;
        QTest::newRow("man 65 all factors")
            << QStringList { "65", "160", "260", "38", "150" } << false << QList<bool> { true, true, true }
            << r({ five + "53.63", ten + "74.41", ldlLine + "192", kRule3 }) << 280;
        // HDL equals the total, so the estimate is 100 - 100 - 30 = -30 and the report has no LDL
        // line. The five-year risk rounds to zero, of which no digit is shown, so its line ends
        // after the colon.
        QTest::newRow("woman 32 lowest")
            << QStringList { "32", "90", "100", "100", "150" } << true << QList<bool> { false, false, false }
            << r({ five, ten + ".01", kRule1 }) << 0;
    }

    // Runs each example twice, once by keys and mouse and once by setting the controls from code
    // in another order. The final report, pressure label and marker must not depend on the way the
    // values came in.
    void workedExamplesTypedIntoTheWindow()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, female);
        QFETCH(QList<bool>, factors);
        QFETCH(QString, expected);
        QFETCH(int, marker);
        FormFixture f;
        TForm1& w = f.form();
        QVERIFY(f.showAndActivate());
        const QList<dovrina::controls::Edit*> edits { w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5 };
        for (int i = 0; i < edits.size(); ++i)
            type(edits[i], fields[i]);
        // Sex and risk factors follow the fields here, so each click recalculates a form that is
        // already complete.
        if (female)
            QTest::mouseClick(w.RadioButton2, Qt::LeftButton);
        const QList<dovrina::controls::CheckBox*> boxes { w.CheckBox1, w.CheckBox2, w.CheckBox3 };
        for (int i = 0; i < boxes.size(); ++i)
            if (factors[i])
                QTest::mouseClick(boxes[i], Qt::LeftButton);
        QCOMPARE(w.Memo1->text(), expected);
        QCOMPARE(w.Shape4->left(), marker);

        // The code's path gives the same state and report as the user's.
        const QString typed = w.Memo1->text();
        FormFixture g;
        TForm1& v = g.form();
        if (female)
            v.RadioButton2->setChecked(true);
        // In this pass sex and factors are set before the fields, the reverse of the typed pass.
        // Setting a clear box to false changes nothing.
        for (int i = 0; i < boxes.size(); ++i)
            QList<dovrina::controls::CheckBox*> { v.CheckBox1, v.CheckBox2, v.CheckBox3 }[i]->setChecked(
                factors[i]);
        const QList<dovrina::controls::Edit*> written { v.Edit1, v.Edit2, v.Edit3, v.Edit4, v.Edit5 };
        for (int i = 0; i < written.size(); ++i)
            written[i]->setText(fields[i]);
        // (Label8 may differ: typed key by key, the last estimate's label can stay.)
        QCOMPARE(v.Memo1->text(), typed);
        QCOMPARE(v.Label2->caption(), w.Label2->caption());
        // The marker is computed from the risk by the second form itself, so it is compared with
        // the expected position again.
        QCOMPARE(v.Shape4->left(), marker);
    }
};

QTEST_MAIN(LiveTest)
#include "LiveTest.moc"
