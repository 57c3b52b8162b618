// The report as the window shows it: a text written by the program is first
// painted from cached lines, and must look exactly as the editor paints it
// once its document has the text; the document follows when it is needed.
#include "WindowFixture.h"
#include "common/ReportTexts.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace {

QImage shown(dovrina::qt::Memo* memo)
{
    QCoreApplication::processEvents();
    return memo->viewport()->grab().toImage();
}

} // namespace

class ReportViewTest : public QObject
{
    Q_OBJECT
private slots:
    void paintedAsTheEditorPaintsIt_data()
    {
        QTest::addColumn<QString>("text");
        const QString five = QStringLiteral("Stima rischio CV a 5  anni : ");
        const QString ten = QStringLiteral("Stima rischio CV a 10 anni: ");
        const QString ldlLine = QStringLiteral("stima valore colesterolo LDL : ");
        QTest::newRow("rule 3 and the ischaemic rule")
            << report({ five + "11.08", ten + "23.41", ldlLine + "145", qs(kRule3), qs(kRule5) });
        QTest::newRow("rule 1, decimal comma")
            << report({ five + ",27", ten + ",9", ldlLine + "100", qs(kRule1) });
        QTest::newRow("rule 2 and warning")
            << report({ five + "9.43", ten + "20.49", qs(kRule2), qs(kWarning) });
        QTest::newRow("rule 4, empty advice line") << report({ five, ten + ".01", QString(), qs(kRule4) });
        QTest::newRow("an unbroken line wider than the report") << QString(200, QLatin1Char('9'));
        QTest::newRow("more lines than fit")
            << report({ qs(kRule3), qs(kRule3), qs(kRule3), qs(kRule3), qs(kRule3) });
        QTest::newRow("empty") << QString();
    }

    void paintedAsTheEditorPaintsIt()
    {
        QFETCH(QString, text);
        WindowFixture f;
        QVERIFY(f.showAndActivate());
        auto* memo = f.widgets().Memo1;
        // Another report first, so the editor has something to replace.
        f.form().Memo1->setText(
            report({ QStringLiteral("Stima rischio CV a 5  anni : 1"), qs(kRule1) }).toStdString());
        memo->updateDocument();
        f.form().Memo1->setText(text.toStdString());
        const QImage cached = shown(memo);
        // Painted from the cache: the editor still holds the report before.
        QVERIFY(memo->document()->toPlainText() != QString(text).replace(QLatin1String("\r\n"), "\n"));
        memo->updateDocument();
        QCOMPARE(memo->document()->toPlainText(), QString(text).replace(QLatin1String("\r\n"), "\n"));
        const QImage edited = shown(memo);
        QCOMPARE(cached.size(), edited.size());
        QVERIFY2(cached == edited, "the cached lines differ from the editor's painting");
    }

    void documentFollowsWhenTheReportIsReachedFor()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        const QString text = report({ QStringLiteral("riga 1"), qs(kRule2) });
        const QString inside = QString(text).replace(QLatin1String("\r\n"), "\n");

        // By a click: the click lands in the text the user sees.
        f.form().Memo1->setText(text.toStdString());
        QTest::mouseClick(w.Memo1->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
        QCOMPARE(w.Memo1->toPlainText(), inside);

        // By the keyboard: typing edits what is shown, and the form hears of it.
        f.form().Memo1->setText("altro");
        w.Memo1->setFocus();
        QTRY_VERIFY(w.Memo1->hasFocus());
        QTest::keyClick(w.Memo1, Qt::Key_End);
        QTest::keyClicks(w.Memo1, QStringLiteral("!"));
        QCOMPARE(f.form().Memo1->text(), std::string("altro!"));

        // While it has the focus, a new report reaches the document before the next event.
        f.form().Memo1->setText(text.toStdString());
        QCoreApplication::processEvents();
        QCOMPARE(w.Memo1->toPlainText(), inside);
    }

    void documentFollowsOnceTypingPauses()
    {
        WindowFixture f;
        QVERIFY(f.showAndActivate());
        f.form().Memo1->setText("pausa");
        QTRY_COMPARE(f.widgets().Memo1->toPlainText(), QStringLiteral("pausa"));
    }
};

QTEST_MAIN(ReportViewTest)
#include "ReportViewTest.moc"
