// calcola and criteri on a filled state: the report as exact text, the marker.
#include "FormFixture.h"
#include "ReportTexts.h"

#include <QTest>

namespace {

// The rows initialise this by position, so the member order is part of every table: { 50, 140,
// 220, 45, true, true, false, false } is the 50-year-old male smoker with total 220 and HDL 45.
// Triglycerides, the LDL text and card_isch are not in it; the tests supply them separately.
struct Patient {
    double eta, sistolica, colesterolo, hdl;
    bool maschio, fumo, diabete, ivs;
};

// Fills the state as the handlers would leave it, with triglycerides that
// allow the estimate, and LDL field text `ldlField`.
void fill(TForm1& w, const Patient& p, const QString& ldlField, double trig = 150)
{
    // The field is written before the globals, because setting an edit's text can run a change
    // handler; anything that touched the shared state is then overwritten by the assignments
    // below.
    w.Edit6->setText(ldlField);
    eta = p.eta;
    sistolica = p.sistolica;
    colesterolo = p.colesterolo;
    hdl = p.hdl;
    trigliceridi = trig;
    maschio = p.maschio;
    fumo = p.fumo;
    diabete = p.diabete;
    ivs = p.ivs;
    // The flag has to follow the triglycerides by hand, since they are assigned directly: 150
    // gives true, 500 gives false, and exactly 400 would give false as well.
    ldl_stimabile = trig < 400;
}

} // namespace

// The macro has to stand at global scope and ahead of the first addColumn or QFETCH that uses the
// type, hence its place between the namespace and the class.
Q_DECLARE_METATYPE(Patient)

class ReportTest : public QObject
{
    Q_OBJECT
private slots:
    void workedExamples_data()
    {
        QTest::addColumn<Patient>("patient");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("marker");
        // Builds the whole expected report from three lines: five-year risk, ten-year risk,
        // advice. There is no LDL line, because these patients run with a field that reads as 0.
        // The two figures are passed as text, so their format is checked too: no zero before the
        // point (.27) and no trailing zero (.9, not .90).
        auto row = [](const char* name, Patient p, const char* five, const char* ten, const QString& advice,
                       int marker) {
            QTest::newRow(name) << p
                                << report({ QStringLiteral("Stima rischio CV a 5  anni : ") + five,
                                       QStringLiteral("Stima rischio CV a 10 anni: ") + ten, advice })
                                << marker;
        };
        // The expected marker grows with the ten-year figure, by about 3.76 per point and in whole
        // numbers: 23.41 goes with 88, 30.58 with 115, and both .69 and .9 with 3.
        row("man 50 smoker", { 50, 140, 220, 45, true, true, false, false }, "11.08", "23.41", kRule3, 88);
        row("woman 60 diabetic", { 60, 150, 240, 50, false, false, true, false }, "15.44", "30.58", kRule3,
            115);
        row("man 32", { 32, 120, 180, 50, true, false, false, false }, ".27", ".9", kRule1, 3);
        // The ten-year risk is above 20 as in the first row, but the total is 180 instead of 220,
        // and the advice changes from rule 3 to rule 2.
        row("man 72", { 72, 120, 180, 50, true, false, false, false }, "9.43", "20.49", kRule2, 77);
        row("woman 40", { 40, 110, 160, 70, false, false, false, false }, ".2", ".69", kRule1, 3);
        row("man 65 all factors", { 65, 160, 260, 38, true, true, true, true }, "53.63", "74.41", kRule3,
            280);
        // A five-year risk that comes out as zero is expected as empty text after the colon, not
        // as 0. The marker at 0 also differs from its starting position of 8, so the row shows
        // that it was moved.
        row("woman 32 lowest", { 32, 90, 100, 100, false, false, false, false }, "", ".01", kRule1, 0);
    }

    void workedExamples()
    {
        QFETCH(Patient, patient);
        QFETCH(QString, expected);
        QFETCH(int, marker);
        // Both spellings of a missing LDL must give the same report, and ldl must read 0. A new
        // fixture per pass keeps the first run's state out of the second.
        for (const QString& ldlField : { QStringLiteral("nd"), QString() }) {
            FormFixture f;
            TForm1& w = f.form();
            fill(w, patient, ldlField);
            w.calcola();
            QCOMPARE(w.Memo1->text(), expected);
            QCOMPARE(w.Shape4->left(), marker);
            QCOMPARE(ldl, 0.0);
        }
    }

    void ldlLineFromTheField_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("ldlRead");
        QTest::newRow("whole") << "C"
                               << "145"
                               << "stima valore colesterolo LDL : 145" << 145.0;
        QTest::newRow("decimal") << "C"
                                 << "144.4"
                                 << "stima valore colesterolo LDL : 144.4" << 144.4;
        // The comma is used both for reading the field and for writing the line, while ldl itself
        // holds the plain number 144.4.
        QTest::newRow("comma symbol") << "it_IT"
                                      << "144,4"
                                      << "stima valore colesterolo LDL : 144,4" << 144.4;
    }

    void ldlLineFromTheField()
    {
        QFETCH(QString, locale);
        QFETCH(QString, field);
        QFETCH(QString, line);
        QFETCH(double, ldlRead);
        // The byte array is a temporary that lives until the constructor call ends, so the pointer
        // is good for that call and no longer.
        FormFixture f(locale.toLatin1().constData());
        TForm1& w = f.form();
        fill(w, { 50, 140, 220, 45, true, true, false, false }, field);
        w.calcola();
        QCOMPARE(ldl, ldlRead);
        // Index 2 is the line after the two risks. With a shorter report value(2) returns an empty
        // string, so the test fails on the comparison instead of on an index out of range.
        QCOMPARE(w.Memo1->text().split(QStringLiteral("\r\n")).value(2), line);
    }

    void percentagesUseTheRegionalSymbol()
    {
        FormFixture f("it_IT");
        TForm1& w = f.form();
        fill(w, { 50, 140, 220, 45, true, true, false, false }, QStringLiteral("nd"));
        w.calcola();
        QVERIFY(w.Memo1->text().startsWith(report({ QStringLiteral("Stima rischio CV a 5  anni : 11,08"),
            QStringLiteral("Stima rischio CV a 10 anni: 23,41") })));
    }

    void adviceShapes_data()
    {
        QTest::addColumn<Patient>("patient");
        QTest::addColumn<bool>("ischaemic");
        QTest::addColumn<QString>("ldlField");
        QTest::addColumn<QString>("tail"); // the report after its two risk lines
        const Patient low { 32, 120, 180, 50, true, false, false, false }; // risk .9, total 180
        // With the total at 200 and the risk still low, no base advice applies. Raising the total
        // from 180 is what separates this patient from the rule 1 case.
        const Patient lowHighTotal { 40, 120, 200, 50, true, false, false,
            false }; // risk below 20, total 200
        const QString ldlLine = QStringLiteral("stima valore colesterolo LDL : 120");
        QTest::newRow("base only") << low << false << "120" << report({ ldlLine, kRule1 });
        QTest::newRow("base and further") << low << true << "120" << report({ ldlLine, kRule1, kRule4 });
        QTest::newRow("further only")
            << lowHighTotal << true << "120" << report({ ldlLine, QString(), kRule4 });
        // Same patient as the row above, with LDL 131 instead of 120: the further advice moves
        // from rule 4 to rule 5. The base advice is empty but keeps its line, so the further
        // advice stays on the fifth line of the report.
        QTest::newRow("rule 5") << lowHighTotal << true << "131"
                                << report({ QStringLiteral("stima valore colesterolo LDL : 131"), QString(),
                                       kRule5 });
        QTest::newRow("nothing: empty last line")
            << lowHighTotal << false << "120" << report({ ldlLine, QString() });
        // "nd" reads as 0: no LDL line and no further advice, whatever the estimate would be.
        QTest::newRow("nd with ischaemic disease") << lowHighTotal << true << "nd" << QString();
    }

    void adviceShapes()
    {
        QFETCH(Patient, patient);
        QFETCH(bool, ischaemic);
        QFETCH(QString, ldlField);
        QFETCH(QString, tail);
        FormFixture f;
        TForm1& w = f.form();
        fill(w, patient, ldlField);
        // Not part of Patient, so it is set after fill and before calcola reads it.
        card_isch = ischaemic;
        w.calcola();
        // Everything after the two risk lines.
        QCOMPARE(w.Memo1->text().section(QStringLiteral("\r\n"), 2), tail);
    }

    void warningWhenNoEstimateAndNoTypedLdl()
    {
        FormFixture f;
        TForm1& w = f.form();
        // Triglycerides of 500 make ldl_stimabile false and "nd" supplies no LDL, which together
        // call for the warning as a fourth line.
        fill(w, { 50, 140, 220, 45, true, true, false, false }, QStringLiteral("nd"), 500);
        w.calcola();
        QCOMPARE(w.Memo1->text(),
            report({ QStringLiteral("Stima rischio CV a 5  anni : 11.08"),
                QStringLiteral("Stima rischio CV a 10 anni: 23.41"), kRule3, kWarning }));
        QVERIFY(!ldl_immesso);

        // A typed LDL under the same triglycerides: no LDL line, no warning.
        w.Edit6->setText(QStringLiteral("160"));
        // The other inputs are still those of the first run, so the typed 160 is the one
        // difference between the two reports.
        w.calcola();
        QVERIFY(ldl_immesso);
        QCOMPARE(w.Memo1->text(),
            report({ QStringLiteral("Stima rischio CV a 5  anni : 11.08"),
                QStringLiteral("Stima rischio CV a 10 anni: 23.41"), kRule3 }));
    }

    void inputTestBounds_data()
    {
        QTest::addColumn<double>("age");
        QTest::addColumn<bool>("reported");
        QTest::newRow("32") << 32.0 << true;
        QTest::newRow("72") << 72.0 << true;
        QTest::newRow("31") << 31.0 << false;
        QTest::newRow("73") << 73.0 << false;
        // The halves show that age is compared unrounded: 31.5 rounded up to 32, or 72.5 cut to
        // 72, would be accepted. The limits 32 and 72 themselves are inside.
        QTest::newRow("31.5") << 31.5 << false;
        QTest::newRow("72.5") << 72.5 << false;
    }

    void inputTestBounds()
    {
        QFETCH(double, age);
        QFETCH(bool, reported);
        FormFixture f;
        TForm1& w = f.form();
        fill(w, { age, 120, 180, 50, true, false, false, false }, QStringLiteral("nd"));
        // Old text is put in first so that an empty memo after a rejected age proves that calcola
        // cleared it.
        w.Memo1->setText(QStringLiteral("vecchio referto"));
        w.calcola();
        QCOMPARE(!w.Memo1->text().isEmpty(), reported);
    }

    void failedInputTestKeepsMarkerAndRisk()
    {
        FormFixture f;
        TForm1& w = f.form();
        fill(w, { 50, 140, 220, 45, true, true, false, false }, QStringLiteral("nd"));
        w.calcola();
        QCOMPARE(w.Shape4->left(), 88);
        const double risk = rischio10;

        // One value at a time is zeroed through its pointer and restored at the end of the pass;
        // otherwise a later pass would be rejected because of an earlier zero. ldl_stimabile stays
        // true throughout, so the zero triglycerides themselves cause the rejection.
        for (double* value : { &sistolica, &colesterolo, &hdl, &trigliceridi }) {
            const double kept = *value;
            *value = 0;
            w.calcola();
            QCOMPARE(w.Memo1->text(), QString());
            QCOMPARE(w.Shape4->left(), 88);
            QCOMPARE(rischio10, risk);
            *value = kept;
        }
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(ReportTest)
#include "ReportTest.moc"
