// The CUORE score's window on Qt: F3 and the menu "strumenti", its focus and tab order, the lines
// and the scale's pixels for a patient typed in the calculator, its own two inputs, F8, Ctrl+C,
// Esc, and the reason that replaces the score.
#include "WindowFixture.h"

#include "common/Patients.h"

#include "form/CuoreLayout.h"
#include "form/GoalsLayout.h"
#include "qt/CuoreWindow.h"
#include "qt/GoalsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

using dovrina::qt::CuoreWindow;
using dovrina::qt::Label;
namespace cuore = dovrina::form::cuore;
namespace layout = dovrina::form::layout;

void type(dovrina::qt::Edit* field, const QString& text)
{
    field->enter();
    QTest::keyClicks(field, text);
}

// `patient` entered as a user would: its fields typed with keys, its boxes clicked.
void typePatient(const Widgets& w, const Patient& patient)
{
    dovrina::qt::Edit* const fields[] = { w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5 };
    for (std::size_t i = 0; i < patient.fields.size(); ++i)
        type(fields[i], qs(patient.fields[i]));
    dovrina::qt::RadioButton* sex = patient.male ? w.RadioButton1 : w.RadioButton2;
    if (!sex->isChecked())
        QTest::mouseClick(sex, Qt::LeftButton);
    const std::pair<dovrina::qt::CheckBox*, bool> boxes[] = { { w.CheckBox1, patient.smoker },
        { w.CheckBox2, patient.diabetic }, { w.CheckBox3, patient.leftVentricularHypertrophy },
        { w.CheckBox4, patient.ischaemicHeartDisease } };
    for (const auto& [box, ticked] : boxes)
        if (box->isChecked() != ticked)
            QTest::mouseClick(box, Qt::LeftButton);
}

// Whether `window` becomes the active window, within QTest's usual wait. Not
// QTest::qWaitForWindowActive: for Qt a side window is active whenever the calculator is.
bool becomesActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

// F3 where the focus is; the CUORE window once it is up and active.
CuoreWindow* pressF3(WindowFixture& f)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    CuoreWindow* window = f.window().cuoreWindow();
    if (!window || !becomesActive(window))
        return nullptr;
    return window;
}

class CuoreFixture : public WindowFixture
{
public:
    using WindowFixture::WindowFixture;

    // The CUORE window once it is up (null if it is not), after `patient` was entered; none: the
    // calculator as it starts.
    CuoreWindow* open(const Patient* patient = &kFirstPatient)
    {
        if (!showAndActivate())
            return nullptr;
        if (patient)
            typePatient(widgets(), *patient);
        return pressF3(*this);
    }

    // Back to the calculator, the focus in its first field.
    bool backToTheCalculator()
    {
        window().activateWindow();
        if (!becomesActive(&window()))
            return false;
        widgets().Edit1->setFocus();
        return QTest::qWaitFor([this] { return QApplication::focusWidget() == widgets().Edit1; });
    }
};

template <typename T> T* part(CuoreWindow* window, std::string_view name)
{
    return window->findChild<T*>(qs(name));
}

dovrina::qt::CheckBox* boxOf(CuoreWindow* w)
{
    return part<dovrina::qt::CheckBox>(w, cuore::kTreatmentName);
}
dovrina::qt::Edit* fieldOf(CuoreWindow* w)
{
    return part<dovrina::qt::Edit>(w, cuore::kSecondSystolicName);
}
dovrina::qt::Button* copyOf(CuoreWindow* w)
{
    return part<dovrina::qt::Button>(w, cuore::kCopyName);
}

// The line's text if it shows, else "hidden".
QString line(CuoreWindow* w, std::string_view name)
{
    const Label* label = part<Label>(w, name);
    return label->isVisible() ? label->text() : QStringLiteral("hidden");
}

// Whether `widget` has the focus and shows it: a focus without its frame looks like none.
bool showsFocus(QWidget* widget)
{
    if (QApplication::focusWidget() != widget)
        return false;
    const QImage focused = widget->grab().toImage();
    widget->clearFocus();
    const QImage unfocused = widget->grab().toImage();
    widget->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == widget && focused != unfocused;
}

QString accessible(QObject* object, QAccessible::Text text)
{
    return QAccessible::queryAccessibleInterface(object)->text(text);
}

// What the scale shows beneath the marker at window pixel (x, y): the band there, else the face.
QColor beneath(int x, int y, const QColor& face)
{
    for (const layout::Control& c : cuore::controls()) {
        const layout::Rect& r = c.rect;
        if (c.kind == layout::Kind::Bar && x >= r.left && x < r.left + r.width && y >= r.top
            && y < r.top + r.height)
            return QColor(c.background.rgb.red, c.background.rgb.green, c.background.rgb.blue);
    }
    return face;
}

// The columns, in window pixels, where the scale's pixels over the marker's rows are not the bands
// (or the face) beneath; empty with a fault when a pixel there is not the navy outline ANDed with
// what lies beneath, or lies outside the marker's square.
struct MarkerPixels {
    int left = -1, right = -1;
    QString fault;
};
MarkerPixels markerPixels(CuoreWindow* w, const layout::Rect& marker)
{
    dovrina::qt::RiskScale* scale = w->scale();
    const QImage image = scale->grab().toImage();
    const int ratio = qRound(image.devicePixelRatio());
    const QColor face = scale->palette().color(QPalette::Window);
    const layout::Rect& square = layout::kMarkerLook.square;
    const int squareLeft = marker.left + square.left, squareTop = marker.top + square.top;
    MarkerPixels found;
    for (int y = squareTop; y < squareTop + square.height; ++y)
        for (int x = scale->x(); x < scale->x() + scale->width(); ++x) {
            const QColor below = beneath(x, y, face);
            const QColor pixel = image.pixelColor((x - scale->x()) * ratio, (y - scale->y()) * ratio);
            if (pixel == below)
                continue;
            const QString at = QStringLiteral(" at %1,%2").arg(x).arg(y);
            if (x < squareLeft || x >= squareLeft + square.width)
                return { -1, -1, QStringLiteral("outside the marker's square") + at };
            if (pixel != QColor(below.red() & 0, below.green() & 0, below.blue() & 128))
                return { -1, -1, QStringLiteral("not the navy ANDed with what lies beneath") + at };
            found.left = found.left < 0 ? x : std::min(found.left, x);
            found.right = std::max(found.right, x);
        }
    if (found.left < 0)
        found.fault = QStringLiteral("no marker");
    return found;
}

const layout::Rect& band(int number)
{
    return cuore::find(QStringLiteral("CuoreBar%1").arg(number).toStdString())->rect;
}

} // namespace

Q_DECLARE_METATYPE(Patient)

class CuoreTest : public QObject
{
    Q_OBJECT
private slots:
    // From the calculator and from the goals window, by F3 and by the menu "strumenti": one
    // window, raised, with the focus where the user left it; opened again after Esc, on the box.
    void f3AndTheMenuOpenThenRaiseOneWindow()
    {
        CuoreFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        QVERIFY(f.window().cuoreWindow() == nullptr); // made on first use only

        w.Memo1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Memo1));
        CuoreWindow* window = pressF3(f);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Punteggio CUORE - ") + f.window().windowTitle());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(boxOf(window)));
        QVERIFY(showsFocus(boxOf(window)));

        // Box, field, "copia", and round again.
        const QList<QWidget*> chain { fieldOf(window), copyOf(window), boxOf(window) };
        for (QWidget* next : chain) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fieldOf(window)));

        // Raised again from the calculator: the focus stays in the field.
        QVERIFY(f.backToTheCalculator());
        QCOMPARE(pressF3(f), window);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fieldOf(window)));

        // From the goals window, whose F2 now lives on the menu only.
        QVERIFY(f.backToTheCalculator());
        QTest::keyClick(w.Edit1, Qt::Key_F2);
        dovrina::qt::GoalsWindow* goals = f.window().goalsWindow();
        QVERIFY(goals);
        QVERIFY(becomesActive(goals));
        QCOMPARE(pressF3(f), window);

        // Esc closes it; the menu opens it again, the focus on the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(!f.window().cuoreForm().isOpen());
        QVERIFY(goals->isVisible());
        goals->close();
        QVERIFY(f.backToTheCalculator());
        w.cuore1->trigger();
        QVERIFY(becomesActive(window));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(boxOf(window)));
        QVERIFY(f.backToTheCalculator());
        w.obiettivi1->trigger();
        QVERIFY(becomesActive(goals));
        QCOMPARE(f.window().findChildren<CuoreWindow*>().size(), 1);
        QCOMPARE(f.window().findChildren<dovrina::qt::GoalsWindow*>().size(), 1);
    }

    // The first patient (6.2 %, class II): the four lines, their names to screen readers, the
    // hints, and the marker's pixels whole in class II's band at the figure's place.
    void showsTheScoreWithItsMarkerInItsBand()
    {
        CuoreFixture f;
        CuoreWindow* window = f.open();
        QVERIFY(window);
        QCOMPARE(line(window, cuore::kSystolicName), QStringLiteral("Pressione sistolica usata: 140 mmHg"));
        QCOMPARE(line(window, cuore::kRiskName), QStringLiteral("Rischio a 10 anni: 6.2 %"));
        QCOMPARE(line(window, cuore::kClassName), QStringLiteral("Classe di rischio: II (da 5 a 10 %)"));
        QCOMPARE(line(window, cuore::kFraminghamName), QStringLiteral("Framingham 1991 a 10 anni: 23.41 %"));
        QCOMPARE(line(window, cuore::kReasonName), QStringLiteral("hidden"));
        QCOMPARE(line(window, "CuoreWhy"), qs(cuore::kWhyFirst));
        // Each line painted as a label of its text paints it, though from a cache after the first.
        for (const std::string_view name :
            { cuore::kSystolicName, cuore::kRiskName, cuore::kClassName, cuore::kFraminghamName }) {
            QCOMPARE(accessible(part<Label>(window, name), QAccessible::Name), line(window, name));
            Label reference(window);
            reference.design(*cuore::find(name));
            reference.setCaption(line(window, name));
            Label* shown = part<Label>(window, name);
            QCOMPARE(shown->geometry().topLeft(), reference.geometry().topLeft());
            for (int paint = 0; paint < 2; ++paint)
                QCOMPARE(shown->grab().toImage().convertToFormat(QImage::Format_RGB32),
                    reference.grab(QRect(QPoint(), shown->size()))
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32));
        }
        QCOMPARE(accessible(window->scale(), QAccessible::Description),
            QStringLiteral("Rischio a 10 anni: 6.2 %, classe II"));
        for (const layout::Control& c : cuore::controls())
            if (!c.hint.empty())
                QCOMPARE(part<QWidget>(window, c.name)->toolTip(), qs(c.hint));

        QVERIFY(window->scale()->isVisible());
        const layout::Rect& marker = f.window().cuoreForm().view().marker;
        const MarkerPixels pixels = markerPixels(window, marker);
        QVERIFY2(pixels.fault.isEmpty(), qPrintable(pixels.fault));
        // The whole square drawn, its middle 24 % of the way through class II (6.2 from 5 to 10).
        QCOMPARE(pixels.right - pixels.left + 1, layout::kMarkerLook.square.width);
        const layout::Rect& second = band(2);
        QVERIFY(pixels.left > second.left && pixels.right < second.left + second.width);
        QCOMPARE((pixels.left + pixels.right + 1) / 2, second.left + qRound(0.24 * second.width));
    }

    // The marker whole wherever a figure puts it, the ends of the scale too.
    void theMarkerStandsWholeAtEitherEnd()
    {
        CuoreFixture f;
        CuoreWindow* window = f.open();
        QVERIFY(window);
        for (const int tenths : { 0, 49, 50, 1000 }) {
            dovrina::form::CuoreView view = f.window().cuoreForm().view();
            view.marker = cuore::marker(tenths);
            window->display(view);
            const MarkerPixels pixels = markerPixels(window, view.marker);
            QVERIFY2(pixels.fault.isEmpty(), qPrintable(pixels.fault));
            QCOMPARE(pixels.left, view.marker.left + layout::kMarkerLook.square.left);
            QCOMPARE(pixels.right - pixels.left + 1, layout::kMarkerLook.square.width);
        }
    }

    // The box and the field are the window's own inputs: each changes the figure and moves the
    // marker, what is on screen matching a whole paint; the field takes digits only and Enter
    // moves on; F8 in the calculator empties both.
    void theBoxAndTheFieldChangeTheScoreUntilF8()
    {
        CuoreFixture f;
        CuoreWindow* window = f.open();
        QVERIFY(window);
        const QString untreated = line(window, cuore::kRiskName);
        const int before = f.window().cuoreForm().view().marker.left;
        // Once idle: a change may come in a queued call of the calculator's.
        auto onScreenIsAWholePaint = [&] {
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::processEvents();
            const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
            const QImage whole = window->grab().toImage();
            return screen.size() != whole.size()
                || screen.convertToFormat(QImage::Format_RGB32)
                == whole.convertToFormat(QImage::Format_RGB32);
        };

        QTest::keyClick(boxOf(window), Qt::Key_Space);
        QVERIFY(boxOf(window)->isChecked());
        QVERIFY(line(window, cuore::kRiskName) != untreated);
        QVERIFY(f.window().cuoreForm().view().marker.left > before);
        QVERIFY(onScreenIsAWholePaint());

        type(fieldOf(window), QStringLiteral("1x60"));
        QCOMPARE(fieldOf(window)->text(), QStringLiteral("160"));
        QCOMPARE(line(window, cuore::kSystolicName), QStringLiteral("Pressione sistolica usata: 150 mmHg"));
        QVERIFY(markerPixels(window, f.window().cuoreForm().view().marker).fault.isEmpty());
        QVERIFY(onScreenIsAWholePaint());
        QTest::keyClick(fieldOf(window), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(copyOf(window)));

        QVERIFY(f.backToTheCalculator());
        QTest::keyClick(f.widgets().Edit1, Qt::Key_F8);
        QVERIFY(!boxOf(window)->isChecked());
        QCOMPARE(fieldOf(window)->text(), QString());
        // F8 empties the calculator too: the reason in place of the score.
        QCOMPARE(line(window, cuore::kReasonName), qs(cuore::kIncomplete));
        QVERIFY(onScreenIsAWholePaint());
    }

    // Ctrl+C copies the window's text wherever the focus is, the field with a selection included;
    // "copia" too.
    void ctrlCCopiesTheScoreFromAnyControl()
    {
        CuoreFixture f;
        CuoreWindow* window = f.open();
        QVERIFY(window);
        type(fieldOf(window), QStringLiteral("160"));
        fieldOf(window)->selectAll();
        const QString expected = qs(f.window().cuoreForm().copyText());
        QVERIFY(expected.contains(QStringLiteral("Pressione sistolica usata\t150 mmHg\r\n")));
        for (QWidget* focus :
            std::initializer_list<QWidget*> { fieldOf(window), boxOf(window), copyOf(window) }) {
            focus->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), focus);
            QApplication::clipboard()->clear();
            QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), expected);
        }
        QApplication::clipboard()->clear();
        QTest::mouseClick(copyOf(window), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), expected);
    }

    // With no score the reason shows in place of the score's lines and the scale hides; the
    // patient made complete, the score comes back in its place.
    void aReasonReplacesTheScore_data()
    {
        QTest::addColumn<Patient>("patient");
        QTest::addColumn<QString>("reason");
        Patient young = kFirstPatient;
        young.fields[0] = "30";
        Patient ischaemic = kFirstPatient;
        ischaemic.ischaemicHeartDisease = true;
        Patient lowHdl = kFirstPatient;
        lowHdl.fields[3] = "15";
        Patient noTotal = kFirstPatient;
        noTotal.fields[2] = "";
        QTest::newRow("no total cholesterol") << noTotal << qs(cuore::kIncomplete);
        QTest::newRow("age 30") << young << qs(cuore::kAgeRange);
        QTest::newRow("ischaemic heart disease") << ischaemic << qs(cuore::kIschaemic);
        QTest::newRow("HDL 15") << lowHdl << qs(cuore::kHdlRange);
    }
    void aReasonReplacesTheScore()
    {
        QFETCH(Patient, patient);
        QFETCH(QString, reason);
        CuoreFixture f;
        CuoreWindow* window = f.open(&patient);
        QVERIFY(window);
        QCOMPARE(line(window, cuore::kReasonName), reason);
        QCOMPARE(accessible(part<Label>(window, cuore::kReasonName), QAccessible::Name), reason);
        for (const std::string_view name : { cuore::kSystolicName, cuore::kRiskName, cuore::kClassName })
            QCOMPARE(line(window, name), QStringLiteral("hidden"));
        QVERIFY(!window->scale()->isVisible());
        // Nothing of the bands is painted where they stand.
        const QImage shown = window->grab().toImage();
        const layout::Rect& first = band(1);
        QCOMPARE(shown.pixelColor(first.left + 4, first.top + 4), window->palette().color(QPalette::Window));

        QVERIFY(f.backToTheCalculator());
        typePatient(f.widgets(), kFirstPatient);
        QCOMPARE(line(window, cuore::kReasonName), QStringLiteral("hidden"));
        QCOMPARE(line(window, cuore::kRiskName), QStringLiteral("Rischio a 10 anni: 6.2 %"));
        QVERIFY(window->scale()->isVisible());
        QVERIFY(markerPixels(window, f.window().cuoreForm().view().marker).fault.isEmpty());
    }
};

QTEST_MAIN(CuoreTest)
#include "CuoreTest.moc"
