// The window faces, labels that size and embolden themselves, and the risk
// scale with its marker combined by AND over the bars.
#include "qt/Fonts.h"
#include "qt/Label.h"
#include "qt/RiskScale.h"

#include <QFontInfo>
#include <QScreen>
#include <QTest>

using namespace dovrina::qt;

namespace {

const QColor grey(212, 208, 200);
const QColor red(255, 0, 0);
const QColor lime(0, 255, 0);
const QColor yellow(255, 255, 0);
const QColor navy(0, 0, 128);
const QColor black(0, 0, 0);
const QColor blue(0, 0, 255);

// Columns of `image` that hold a pixel of `ink`, first and last; {-1, -1} if none.
QPair<int, int> inkColumns(const QImage& image, const QColor& ink)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == ink) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return { first, last };
}

// The risk scale as the window builds it, in the window's stacking order.
struct Scale {
    QWidget window;
    RiskScale* scale;
    Shape* marker;

    Scale()
    {
        window.resize(440, 300);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, grey);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        scale = new RiskScale(QRect(0, 228, 440, 60), &window);
        scale->addBar(QStringLiteral("Shape1"), QRect(120, 251, 271, 13), red);
        scale->addBar(QStringLiteral("Shape2"), QRect(8, 251, 75, 13), lime);
        scale->addBar(QStringLiteral("Shape3"), QRect(80, 251, 40, 13), yellow);
        scale->addText(QStringLiteral("Label6"), QRect(8, 264, 387, 13),
            QStringLiteral(
                "0                    20          30                    50                             75"
                "                          100"),
            black, Qt::AlignLeft | Qt::AlignTop, false);
        scale->addMarker(QStringLiteral("Shape4"), QRect(8, 232, 17, 49), navy);
        scale->addText(QStringLiteral("Label7"), QRect(8, 232, 385, 13),
            QStringLiteral("stima del rischio di eventi cardiovascolari a 10 anni"), blue,
            Qt::AlignHCenter | Qt::AlignTop, true);
        marker = scale->findChild<Shape*>(QStringLiteral("Shape4"));
    }
};

} // namespace

class PaintingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowFaceMetrics();
    void labelAutoSize_data();
    void labelAutoSize();
    void fakeBoldLabelPaintsWiderCentred();
    void markerAndsWithBars_data();
    void markerAndsWithBars();
    void scaleTextsPaintOwnBackground();
};

void PaintingTest::initTestCase()
{
    loadWindowFonts();
    loadWindowFonts(); // a second call must change nothing
}

void PaintingTest::windowFaceMetrics()
{
    if (!windowFontNeedsFakeBold())
        QSKIP("fonts-wine is not installed: the window font falls back to DejaVu Sans");
    // The column headings and scale numbers are laid out with blanks of 3 px and digits of 6 px.
    const QFontMetrics metrics(windowFont());
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char(' ')), 3);
    for (char digit = '0'; digit <= '9'; ++digit)
        QCOMPARE(metrics.horizontalAdvance(QLatin1Char(digit)), 6);
    QCOMPARE(metrics.horizontalAdvance(
                 QStringLiteral("età                 sistolica          colesterolo            HDL"
                                "             trigliceridi              LDL")),
        386);
    QCOMPARE(metrics.height(), 13);

    const QFontInfo field(fieldFont());
    QCOMPARE(field.family(), QStringLiteral("Tahoma"));
    QVERIFY(field.bold());
    QCOMPARE(field.pixelSize(), 16);
}

void PaintingTest::labelAutoSize_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fakeBold");
    QTest::addColumn<int>("width");

    QTest::newRow("empty keeps one blank") << "" << false << 3;
    QTest::newRow("empty, bold") << "" << true << 5;
    QTest::newRow("two digits") << "16" << false << 12;
    QTest::newRow("two digits, bold") << "16" << true << 15;
    QTest::newRow("with comma, bold") << "13,34" << true << 33;
}

void PaintingTest::labelAutoSize()
{
    if (!windowFontNeedsFakeBold())
        QSKIP("the widths are those of the MS Sans Serif face");
    QFETCH(QString, caption);
    QFETCH(bool, fakeBold);
    QFETCH(int, width);

    QWidget window;
    auto* label = new Label(&window);
    label->setFont(windowFont());
    label->setGeometry(112, 16, 40, 13);
    label->setFakeBold(fakeBold);
    label->setAutoSize(true);
    label->setCaption(QStringLiteral("123,46")); // wider first, so shrinking is checked too
    label->setCaption(caption);
    QCOMPARE(label->geometry(), QRect(112, 16, width, 13));

    // A new font sizes it again.
    QFont larger(QStringLiteral("DejaVu Sans"));
    larger.setPixelSize(24);
    label->setFont(larger);
    QVERIFY(label->width() > width);
}

void PaintingTest::fakeBoldLabelPaintsWiderCentred()
{
    if (!windowFontNeedsFakeBold())
        QSKIP("bold is drawn by hand only for the MS Sans Serif face");
    const QColor maroon(128, 0, 0);
    QPair<int, int> ink[2];
    for (const bool fakeBold : { false, true }) {
        Label label;
        label.setFont(windowFont());
        label.setGeometry(0, 0, 60, 13);
        label.setBackground(Qt::white);
        label.setTextColour(maroon);
        label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label.setFakeBold(fakeBold);
        label.setCaption(QStringLiteral("16"));
        const QImage image = label.grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        ink[fakeBold] = inkColumns(image, maroon);
        QVERIFY(ink[fakeBold].first >= 0);
        // Centred: as much room left as right, give or take a pixel.
        QVERIFY(qAbs(ink[fakeBold].first - (59 - ink[fakeBold].second)) <= 1);
    }
    // One more pixel between the letters, one more for the second pass.
    QCOMPARE(ink[1].second - ink[1].first, ink[0].second - ink[0].first + 2);
}

void PaintingTest::markerAndsWithBars_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<QColor>("bar");
    QTest::addColumn<bool>("onScreen"); // the backing store, not a render of the widget

    QTest::newRow("green") << 8 << lime << false;
    QTest::newRow("yellow") << 90 << yellow << false;
    QTest::newRow("red") << 200 << red << false;
    QTest::newRow("red, on screen") << 200 << red << true;
}

void PaintingTest::markerAndsWithBars()
{
    QFETCH(int, left);
    QFETCH(QColor, bar);
    QFETCH(bool, onScreen);

    Scale s;
    QVERIFY(s.marker);
    QCOMPARE(s.marker->bounds(), QRect(8, 232, 17, 49));
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    s.marker->setLeft(left);
    QCOMPARE(s.marker->bounds(), QRect(left, 232, 17, 49));

    QImage image;
    if (onScreen) {
        QTRY_VERIFY(!s.scale->visibleRegion().isEmpty());
        QCoreApplication::processEvents(); // let the pending repaint reach the backing store
        image = s.window.screen()->grabWindow(s.window.winId()).toImage();
    } else {
        image = s.window.grab().toImage();
    }
    auto at = [&](int x, int y) { return image.pixelColor(x, y); };

    const int mid = 257; // a row through the bars, halfway down the marker
    QCOMPARE(at(left, mid), bar);
    QCOMPARE(at(left + 1, mid), black);
    QCOMPARE(at(left + 2, mid), black);
    QCOMPARE(at(left + 9, mid), bar); // the white inside lets the bar show
    QCOMPARE(at(left + 16, mid), black);
    QCOMPARE(at(left + 17, mid), bar);
    QCOMPARE(at(left + 9, 248), grey);
    QCOMPARE(at(left + 9, 249), navy); // over the background
    QCOMPARE(at(left + 9, 251), bar);
    QCOMPARE(at(left + 9, 263), black);
    QCOMPARE(at(left + 9, 264), navy); // over the scale numbers' own background
    QCOMPARE(at(left + 9, 265), grey);

    if (left != 8) // nothing left behind at the designed place
        for (const int x : { 9, 17, 24 })
            QCOMPARE(at(x, mid), lime);
    if (left > 100)
        QCOMPARE(at(81, mid), yellow); // yellow over the end of the green bar
}

void PaintingTest::scaleTextsPaintOwnBackground()
{
    Scale s;
    // A caption over a bar hides it but for its ink.
    s.scale->addBar(QStringLiteral("under"), QRect(8, 232, 385, 13), red);
    s.scale->addText(QStringLiteral("over"), QRect(8, 232, 385, 13), QStringLiteral("rischio"), blue,
        Qt::AlignHCenter | Qt::AlignVCenter, true);
    QVERIFY(s.scale->findChild<ScaleText*>(QStringLiteral("over")));
    const QImage image = s.window.grab().toImage();
    const QImage title = image.copy(8, 232, 385, 13);
    QCOMPARE(title.pixelColor(0, 0), grey);
    QCOMPARE(title.pixelColor(384, 12), grey);
    const QPair<int, int> ink = inkColumns(title, blue);
    QVERIFY(ink.first > 150 && ink.second < 235); // centred
}

QTEST_MAIN(PaintingTest)
#include "PaintingTest.moc"
