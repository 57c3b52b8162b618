// A page of the form painted in millimetres on an image (every kind of item where
// its data put it), and one page through the print dialog to a PDF: the paper
// handed to the page's builder, one page of that paper, a cancelled dialog, no
// printer and a file that cannot be written, with its reason.
#include "PrintHooks.h"

#include "qt/PagePainter.h"
#include "qt/PrintJob.h"

#include "form/Page.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <optional>

using namespace dovrina::qt;
namespace page = dovrina::form::page;
using Kind = dovrina::form::PrintOutcome::Kind;

namespace {

constexpr qreal kDots = 8; // per millimetre
const QColor paper(255, 255, 255);
const QString kDocument = QStringLiteral("Dovrina - foglio per il paziente");

// A hand-made page: texts left, centred and right of x = 80 mm, a solid rectangle, a
// hatched one, a solid ellipse, a rounded outline and a thick line.
page::Page samplePage()
{
    using namespace page;
    const dovrina::form::layout::Rgb red { 200, 0, 0 }, blue { 0, 0, 200 }, green { 0, 150, 0 },
        black { 0, 0, 0 };
    auto text = [&](double baseline, Align align, bool bold) {
        return Text { .x = 80,
            .baseline = baseline,
            .text = "MEDIO",
            .points = 12,
            .bold = bold,
            .align = align,
            .colour = red };
    };
    return { { 100, 60 },
        {
            Shape { .box = { 10, 10, 20, 10 }, .fill = Fill::Solid, .fillColour = red },
            Shape { .box = { 40, 11, 20, 9 },
                .fill = Fill::Hatch,
                .lineWidth = 0.3,
                .lineColour = black,
                .hatchSpacing = 2 },
            Shape { .outline = Outline::Ellipse,
                .box = { 10, 30, 20, 10 },
                .fill = Fill::Solid,
                .fillColour = blue },
            Shape { .outline = Outline::RoundedRectangle,
                .box = { 40, 30, 20, 10 },
                .radius = 3,
                .lineWidth = 0.5,
                .lineColour = green },
            Line { .x1 = 70, .y1 = 10, .x2 = 90, .y2 = 10, .width = 1, .colour = black },
            text(25, Align::Left, false),
            text(35, Align::Centre, false),
            text(45, Align::Right, false),
            text(55, Align::Left, true),
        } };
}

QImage painted(const page::Page& p)
{
    QImage image(qRound(p.size.width * kDots), qRound(p.size.height * kDots), QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    paintPage(painter, p, kDots);
    return image;
}

// The pixel at (x, y) mm.
QColor at(const QImage& image, double x, double y)
{
    return image.pixelColor(static_cast<int>(x * kDots), static_cast<int>(y * kDots));
}

// The colour, give or take what antialiasing leaves of a pixel the edge covers almost whole.
bool near(const QColor& pixel, const QColor& colour)
{
    return qAbs(pixel.red() - colour.red()) <= 8 && qAbs(pixel.green() - colour.green()) <= 8
        && qAbs(pixel.blue() - colour.blue()) <= 8;
}

// Most of the pixel is ink.
bool dark(const QColor& pixel)
{
    return pixel.lightness() < 128;
}

// What has ink in the band [top, bottom) mm right of 63 mm (where the texts stand), in millimetres.
struct Ink {
    QRectF box; // mm
    int pixels = 0;
    QColor darkest = paper;
};
Ink inkIn(const QImage& image, double top, double bottom)
{
    Ink ink;
    int left = image.width(), right = -1, first = image.height(), last = -1;
    for (int y = static_cast<int>(top * kDots); y < static_cast<int>(bottom * kDots); ++y)
        for (int x = static_cast<int>(63 * kDots); x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == paper)
                continue;
            ++ink.pixels;
            left = std::min(left, x), right = std::max(right, x);
            first = std::min(first, y), last = std::max(last, y);
            if (pixel.lightness() < ink.darkest.lightness())
                ink.darkest = pixel;
        }
    if (right >= 0)
        ink.box = QRectF(left / kDots, first / kDots, (right + 1 - left) / kDots, (last + 1 - first) / kDots);
    return ink;
}

// Whether every pixel in `inner` grown by `margin` (mm) that does not overlap `inner` is paper.
bool paperAround(const QImage& image, const QRectF& inner, double margin)
{
    const QRectF outer = inner.adjusted(-margin, -margin, margin, margin);
    for (int y = qFloor(outer.top() * kDots); y < qCeil(outer.bottom() * kDots); ++y)
        for (int x = qFloor(outer.left() * kDots); x < qCeil(outer.right() * kDots); ++x)
            if (!QRectF(x / kDots, y / kDots, 1 / kDots, 1 / kDots).intersects(inner)
                && image.pixelColor(x, y) != paper)
                return false;
    return true;
}

// The millimetres of `area` (mm) where anything is not paper; empty where nothing is.
QRectF inkBox(const QImage& image, const QRectF& area)
{
    int left = image.width(), right = -1, first = image.height(), last = -1;
    for (int y = qFloor(area.top() * kDots); y < qCeil(area.bottom() * kDots); ++y)
        for (int x = qFloor(area.left() * kDots); x < qCeil(area.right() * kDots); ++x)
            if (image.pixelColor(x, y) != paper) {
                left = std::min(left, x), right = std::max(right, x);
                first = std::min(first, y), last = std::max(last, y);
            }
    if (right < 0)
        return {};
    return { left / kDots, first / kDots, (right + 1 - left) / kDots, (last + 1 - first) / kDots };
}

bool sameBox(const QRectF& a, const QRectF& b)
{
    constexpr double kTolerance = 0.15; // mm: a pixel and a bit, what antialiasing leaves at an edge
    return qAbs(a.left() - b.left()) < kTolerance && qAbs(a.top() - b.top()) < kTolerance
        && qAbs(a.right() - b.right()) < kTolerance && qAbs(a.bottom() - b.bottom()) < kTolerance;
}

QString boxText(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4 mm").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

} // namespace

class PrintingTest : public QObject
{
    Q_OBJECT
private slots:
    void shapesAndLinesStandWhereTheDataPutThem()
    {
        const QImage image = painted(samplePage());
        const QColor red(200, 0, 0), blue(0, 0, 200), green(0, 150, 0), black(0, 0, 0);

        // Solid: whole to its edges, nothing outside.
        for (const QPointF p : { QPointF(20, 15), QPointF(10.2, 10.2), QPointF(29.8, 19.8) })
            QVERIFY(near(at(image, p.x(), p.y()), red));
        QVERIFY(paperAround(image, QRectF(10, 10, 20, 10), 1));

        // Hatch: lines rising to the right where x + y is 51 (the box's top-left corner) plus a
        // multiple of 2 mm, paper between them; its outline of the same width; nothing outside.
        QVERIFY(dark(at(image, 45, 16))); // 61
        QVERIFY(dark(at(image, 45.5, 15.5))); // 61, up and to the right
        QVERIFY(dark(at(image, 46.5, 16.5))); // 63
        QCOMPARE(at(image, 45.5, 16.5), paper); // 62: on a line falling to the right instead
        QCOMPARE(at(image, 46, 16), paper); // 62: where lines from the paper's corner would run
        QCOMPARE(at(image, 40.4, 11.9), paper); // 52.3
        QVERIFY(dark(at(image, 41.3, 11.7))); // 53, near the corner: the lines reach the edges
        QVERIFY(dark(at(image, 40, 15)));
        QVERIFY(dark(at(image, 59.9, 15)));
        QCOMPARE(at(image, 40.3, 16), paper); // 56.3
        QVERIFY(paperAround(image, QRectF(39.85, 10.85, 20.3, 9.3), 1));

        // Ellipse: filled inside, the box's corners left as paper.
        QVERIFY(near(at(image, 20, 35), blue));
        QVERIFY(near(at(image, 10.3, 35), blue));
        QVERIFY(near(at(image, 20, 30.3), blue));
        QCOMPARE(at(image, 10.5, 30.5), paper);
        QCOMPARE(at(image, 29.5, 39.5), paper);

        // Rounded outline: a 0.5 mm pen centred on the box's edge, the inside and the corners paper.
        QVERIFY(near(at(image, 50, 29.85), green));
        QVERIFY(near(at(image, 50, 30.1), green));
        QVERIFY(near(at(image, 40.1, 35), green));
        QCOMPARE(at(image, 50, 30.5), paper);
        QCOMPARE(at(image, 50, 29.5), paper);
        QCOMPARE(at(image, 50, 35), paper);
        QCOMPARE(at(image, 40, 30), paper);
        QCOMPARE(at(image, 59.9, 39.9), paper);
        QVERIFY(paperAround(image, QRectF(39.5, 29.5, 21, 11), 0.5));

        // Line: 1 mm wide, flat ends exactly at its points.
        for (const QPointF p : { QPointF(80, 10.3), QPointF(80, 9.6), QPointF(70.2, 10), QPointF(89.7, 10) })
            QVERIFY(near(at(image, p.x(), p.y()), black));
        QCOMPARE(at(image, 80, 10.7), paper);
        QCOMPARE(at(image, 69.7, 10), paper);
        QCOMPARE(at(image, 90.3, 10), paper);
    }

    void textsStandOnTheirBaselineAlignedOnX()
    {
        const QImage image = painted(samplePage());
        const double tolerance = 0.4; // mm: the glyphs' side bearings
        // Capitals of 12 points: about 3.1 mm tall, standing on the baseline.
        const auto onBaseline = [&](const Ink& ink, double baseline) {
            return qAbs(ink.box.bottom() - baseline) < 0.2 && ink.box.height() > 2.8
                && ink.box.height() < 3.4;
        };
        const Ink left = inkIn(image, 20, 26);
        const Ink centre = inkIn(image, 30, 36);
        const Ink right = inkIn(image, 40, 46);
        const Ink bold = inkIn(image, 50, 56);
        QVERIFY(onBaseline(left, 25));
        QVERIFY(onBaseline(centre, 35));
        QVERIFY(onBaseline(right, 45));
        QVERIFY(onBaseline(bold, 55));
        QVERIFY2(left.box.left() >= 80 && left.box.left() < 80 + tolerance,
            qPrintable(QString::number(left.box.left())));
        QVERIFY2(right.box.right() <= 80 && right.box.right() > 80 - tolerance,
            qPrintable(QString::number(right.box.right())));
        QVERIFY(qAbs(centre.box.center().x() - 80) < tolerance);
        // The same text, one line, the same width wherever it is aligned.
        QVERIFY(qAbs(left.box.width() - right.box.width()) < 0.2);
        QVERIFY(left.box.width() > 10 && left.box.width() < 16);
        // In its colour, bold wider and darker with ink.
        QVERIFY(near(left.darkest, QColor(200, 0, 0)));
        QVERIFY(bold.box.width() > left.box.width());
        QVERIFY(bold.pixels > left.pixels * 1.2);
    }

    // A shape with a clip box shows only inside it: its fill, its hatch and its outline alike;
    // the next item is not clipped.
    void aClippedShapeShowsOnlyInsideItsClip()
    {
        using namespace page;
        const dovrina::form::layout::Rgb red { 200, 0, 0 }, black { 0, 0, 0 };
        const Shape solid { .box = { 10, 10, 30, 10 },
            .fill = Fill::Solid,
            .fillColour = red,
            .lineWidth = 1,
            .lineColour = black };
        // The marker drawn again over the bars: an outline only, rounded, cut above and below.
        const Shape marker { .outline = Outline::RoundedRectangle,
            .box = { 10, 10, 10, 10 },
            .radius = 2,
            .lineWidth = 0.6,
            .lineColour = black };
        const Shape hatched { .box = { 10, 10, 30, 10 },
            .fill = Fill::Hatch,
            .lineWidth = 0.3,
            .lineColour = black,
            .hatchSpacing = 2 };
        const struct {
            const char* name;
            Shape shape;
            Box clip;
            QRectF ink; // mm; empty: none
        } cases[] = {
            { "solid and outline, across its middle", solid, { 20, 5, 10, 20 }, { 20, 9.5, 10, 11 } },
            { "outline, to a band through it", marker, { 0, 13, 50, 4 }, { 9.7, 13, 10.6, 4 } },
            { "hatch and outline, inside the box", hatched, { 20, 12, 10, 6 }, { 20, 12, 10, 6 } },
            { "a clip beside the shape", solid, { 45, 10, 5, 10 }, {} },
            { "a clip round the whole shape", solid, { 0, 0, 50, 50 }, { 9.5, 9.5, 31, 11 } },
            { "an empty clip", solid, { 20, 12, 0, 5 }, {} },
        };
        const QColor blue(0, 0, 200);
        const Shape later { .box = { 60, 30, 10, 10 }, .fill = Fill::Solid, .fillColour = { 0, 0, 200 } };
        for (const auto& c : cases) {
            Shape clipped = c.shape;
            clipped.clip = c.clip;
            const QImage image = painted({ { 100, 60 }, { clipped, later } });
            const QRectF ink = inkBox(image, QRectF(0, 0, 55, 60));
            QVERIFY2(ink.isEmpty() ? c.ink.isEmpty() : sameBox(ink, c.ink),
                qPrintable(QStringLiteral("%1: ink at %2").arg(QLatin1String(c.name), boxText(ink))));
            QVERIFY2(sameBox(inkBox(image, QRectF(55, 0, 45, 60)), QRectF(60, 30, 10, 10))
                    && near(at(image, 60.1, 30.1), blue) && near(at(image, 69.9, 39.9), blue),
                c.name);
        }
        // Unclipped, the same shape shows whole: the clip is what cut it.
        QVERIFY(sameBox(
            inkBox(painted({ { 100, 60 }, { solid } }), QRectF(0, 0, 55, 60)), QRectF(9.5, 9.5, 31, 11)));
    }

    // The builder gets the paper the dialog chose, always upright; one page of it is printed.
    void printsOnePageOnThePaperChosen_data()
    {
        QTest::addColumn<QPageSize>("size");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSizeF>("paperMm");
        QTest::addColumn<QSizeF>("points");
        QTest::newRow("A4") << QPageSize(QPageSize::A4) << false << QSizeF(210, 297) << QSizeF(595, 842);
        QTest::newRow("Letter") << QPageSize(QPageSize::Letter) << false << QSizeF(215.9, 279.4)
                                << QSizeF(612, 792);
        QTest::newRow("A4 chosen landscape")
            << QPageSize(QPageSize::A4) << true << QSizeF(210, 297) << QSizeF(595, 842);
    }
    void printsOnePageOnThePaperChosen()
    {
        QFETCH(QPageSize, size);
        QFETCH(bool, landscape);
        QFETCH(QSizeF, paperMm);
        QFETCH(QSizeF, points);
        QTemporaryDir dir;
        PrintDialog dialog { .file = dir.filePath(QStringLiteral("page.pdf")), .size = size };
        dialog.chosen = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        PrintHooks hooks(dialog, true);
        QWidget owner;
        std::optional<page::Size> asked;
        const auto outcome = printPage(&owner, kDocument, [&](const page::Size& paper) {
            asked = paper;
            page::Page p = samplePage();
            p.size = paper;
            return p;
        });
        QCOMPARE(static_cast<int>(outcome.kind), static_cast<int>(Kind::Printed));
        QCOMPARE(dialog.shown, 1);
        QCOMPARE(dialog.owner, &owner);
        QCOMPARE(dialog.copies, 1);
        QCOMPARE(dialog.docName, kDocument);
        QVERIFY(asked);
        QVERIFY(qAbs(asked->width - paperMm.width()) < 0.05);
        QVERIFY(qAbs(asked->height - paperMm.height()) < 0.05);
        const Pdf pdf = readPdf(dialog.file);
        QCOMPARE(pdf.pages, 1);
        QCOMPARE(pdf.points, points);
        // Vector only, in the one face, its bold as bold.
        QCOMPARE(pdf.images, 0);
        QCOMPARE(pdf.fonts, QStringList({ QStringLiteral("DejaVuSans"), QStringLiteral("DejaVuSans-Bold") }));
    }

    // Nothing is built nor printed unless the dialog is accepted on an installed printer.
    void whatBecomesOfAPrintThatIsNotMade_data()
    {
        QTest::addColumn<bool>("printers");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("no printer") << false << int(QDialog::Accepted) << true << int(Kind::NoPrinter) << 0;
        QTest::newRow("cancelled") << true << int(QDialog::Rejected) << true << int(Kind::Cancelled) << 1;
        QTest::newRow("file cannot be written")
            << true << int(QDialog::Accepted) << false << int(Kind::Failed) << 1;
    }
    void whatBecomesOfAPrintThatIsNotMade()
    {
        QFETCH(bool, printers);
        QFETCH(int, answer);
        QFETCH(bool, writable);
        QFETCH(int, kind);
        QFETCH(int, dialogs);
        QTemporaryDir dir;
        const QString file = writable ? dir.filePath(QStringLiteral("page.pdf"))
                                      : dir.filePath(QStringLiteral("missing/page.pdf"));
        PrintDialog dialog { .file = file, .answer = answer };
        PrintHooks hooks(dialog, printers);
        int built = 0;
        const auto outcome = printPage(nullptr, kDocument, [&](const page::Size& paper) {
            ++built;
            return page::Page { paper, {} };
        });
        QCOMPARE(static_cast<int>(outcome.kind), kind);
        QCOMPARE(dialog.shown, dialogs);
        QCOMPARE(built, kind == int(Kind::Failed) ? 1 : 0);
        // A failure says why, in the system's words.
        QCOMPARE(outcome.reason.empty(), kind != int(Kind::Failed));
        QVERIFY(!QFile::exists(file));
    }

    // The system's dialog itself: modal over its owner, one copy, nothing to choose of the pages,
    // the job's name already given.
    void theRealDialogOffersNoPageChoice()
    {
        const PrinterCheckFunction previous = setPrinterCheckFunction([] { return true; });
        QWidget owner;
        owner.show();
        bool seen = false;
        QAbstractPrintDialog::PrintDialogOptions options;
        int copies = 0;
        QString docName;
        QTimer closer;
        connect(&closer, &QTimer::timeout, &owner, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            options = dialog->options();
            copies = dialog->printer()->copyCount();
            docName = dialog->printer()->docName();
            QCOMPARE(dialog->parentWidget(), &owner);
            dialog->reject();
        });
        closer.start(10);
        const auto outcome = printPage(&owner, kDocument, [](const page::Size& paper) {
            return page::Page { paper, {} };
        });
        setPrinterCheckFunction(previous);
        QCOMPARE(static_cast<int>(outcome.kind), static_cast<int>(Kind::Cancelled));
        QVERIFY(seen);
        QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintPageRange));
        QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintSelection));
        QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintCurrentPage));
        QCOMPARE(copies, 1);
        // Named before it opens: its "print to file" proposes a file of that name.
        QCOMPARE(docName, kDocument);
    }

    // A printer the print system does not know, or no print system at all: a failure, with the
    // print system's reason for it.
    void aJobTheSystemRefusesSaysWhy()
    {
        const auto outcome = sendToPrinter(
            QStringLiteral("dovrina-no-such-printer"), QStringLiteral("prova"), QByteArray("%PDF-1.4\n"), {});
        QCOMPARE(static_cast<int>(outcome.kind), static_cast<int>(Kind::Failed));
        QVERIFY(!outcome.reason.empty());
    }
};

QTEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
