// The report as the window shows it: a text written by the program is first
// painted from cached lines, and must look exactly as the editor paints it
// once its document has the text; the document follows when it is needed.
#include "WindowFixture.h"
#include "common/ReportTexts.h"

#include "qt/Fonts.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QTest>

#include <algorithm>

namespace {

QImage shown(dovrina::qt::Memo* memo)
{
    QCoreApplication::processEvents();
    return memo->viewport()->grab().toImage();
}

// How much darker than `base` the image is, summed over its pixels.
qint64 ink(const QImage& image, const QColor& base)
{
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += std::max(0, base.lightness() - image.pixelColor(x, y).lightness());
    return sum;
}

// The pixels of text in `image`, drawn in `text` on `background`: on each row, between the
// first and the last pixel of the background, those nearer the text's colour than it.
qint64 textPixels(const QImage& image, const QColor& text, const QColor& background)
{
    const auto distance = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    };
    qint64 count = 0;
    for (int y = 0; y < image.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == background) {
                if (first < 0)
                    first = x;
                last = x;
            }
        for (int x = first + 1; x < last; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += distance(pixel, text) < distance(pixel, background);
        }
    }
    return count;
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

    // The report's font role is bold, and it looks it: more ink than the same lines in the
    // window's regular face, from the cache and from the editor, and selected too.
    void reportIsVisiblyBold()
    {
        WindowFixture f;
        QVERIFY(f.showAndActivate());
        auto* memo = f.widgets().Memo1;
        // Lines that never wrap, in either face.
        const QStringList lines { QStringLiteral("Stima rischio CV a 5  anni : 11.08"),
            QStringLiteral("Stima rischio CV a 10 anni: 23.41"), QStringLiteral("stima valore LDL : 145") };
        f.form().Memo1->setText(lines.join(QStringLiteral("\r\n")).toStdString());
        const QImage cached = shown(memo);
        memo->updateDocument();
        const QImage edited = shown(memo);

        const QColor base = memo->viewport()->palette().color(memo->viewport()->backgroundRole());
        QImage regular(cached.size(), QImage::Format_RGB32);
        regular.setDevicePixelRatio(cached.devicePixelRatio());
        regular.fill(base);
        QPainter painter(&regular);
        painter.setFont(dovrina::qt::windowFont());
        painter.setPen(memo->palette().text().color());
        const int margin = qRound(memo->document()->documentMargin());
        painter.drawText(QRect(margin, margin, memo->viewport()->width(), memo->viewport()->height()),
            Qt::AlignLeft | Qt::AlignTop, lines.join(QLatin1Char('\n')));
        painter.end();
        const qint64 light = ink(regular, base);
        QVERIFY(light > 0);
        const auto heavier = [&](const QImage& image) {
            return QStringLiteral("%1 against %2 in regular").arg(ink(image, base)).arg(light);
        };
        QVERIFY2(ink(cached, base) > light * 1.4, qPrintable(heavier(cached)));
        QVERIFY2(ink(edited, base) > light * 1.4, qPrintable(heavier(edited)));

        // Selected: as much text, in the selection's colours.
        memo->setFocus();
        QTRY_VERIFY(memo->hasFocus());
        memo->selectAll();
        const QImage selected = shown(memo);
        const qint64 plain = textPixels(edited, memo->palette().color(QPalette::Text), base);
        const qint64 onSelection = textPixels(selected, memo->palette().color(QPalette::HighlightedText),
            memo->palette().color(QPalette::Highlight));
        QVERIFY2(qAbs(onSelection - plain) < plain / 10,
            qPrintable(QStringLiteral("%1 text pixels selected, %2 not").arg(onSelection).arg(plain)));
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
