// What an entry field shows of a text wider than itself: its first character,
// whether the program wrote it while the field was left, or the user entered
// the field (Tab, click, the program's enter()) or left it. Compared pixel for
// pixel with a field of the same design that holds only that first character.
#include "WindowFixture.h"

#include "form/Layout.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <functional>

using dovrina::qt::Edit;

class FieldViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void longEstimateShowsItsStart_data();
    void longEstimateShowsItsStart();
    void anotherWindowLeavesTheStartShownAndGivesTheCaretBack();
};

namespace {

// The columns, from the left edge, up to the last one the first character inks
// in `field` (empty) when it holds `first` alone.
int firstCharacterEnd(Edit& field, dovrina::form::Edit& model, const std::string& first)
{
    model.setText({});
    const QImage empty = field.grab().toImage();
    model.setText(first);
    const QImage inked = field.grab().toImage();
    int end = -1;
    for (int x = 0; x < empty.width() / 2; ++x)
        for (int y = 0; y < empty.height(); ++y)
            if (empty.pixel(x, y) != inked.pixel(x, y))
                end = x;
    return end + 1;
}

// A field of the LDL field's design beneath it: it paints what the start of a text should look like.
Edit* referenceField(dovrina::form::Edit& model, const Widgets& w)
{
    auto* reference = new Edit(model, w.client);
    reference->design(*dovrina::form::layout::find("Edit6"));
    reference->move(w.Edit6->x(), w.Edit6->y() + 3 * w.Edit6->height());
    reference->show();
    return reference;
}

QImage start(Edit& field, int width)
{
    return field.grab().toImage().copy(0, 0, width, field.height());
}

} // namespace

void FieldViewTest::initTestCase()
{
    QApplication::setCursorFlashTime(0); // a caret that shows steadily, for equal pixels
}

void FieldViewTest::longEstimateShowsItsStart_data()
{
    QTest::addColumn<QString>("how");
    for (const char* how : { "written while left", "Tab into it", "left by Tab", "enter()", "click" })
        QTest::newRow(how) << how;
}

void FieldViewTest::longEstimateShowsItsStart()
{
    QFETCH(QString, how);
    dovrina::form::Edit referenceModel("reference"); // outlives its field, which the window deletes
    WindowFixture f("it_IT");
    QVERIFY(f.showAndActivate());
    const Widgets& w = f.widgets();
    Edit* reference = referenceField(referenceModel, w);
    const int width = firstCharacterEnd(*reference, referenceModel, "2");
    QVERIFY(width > 0);

    f.form().Edit1->enter();
    f.form().Edit1->setText("50");
    f.form().Edit2->setText("140");
    f.form().Edit3->setText("330");
    f.form().Edit4->setText("40");
    f.form().Edit5->setText("299");
    QCOMPARE(w.Edit6->text(), QStringLiteral("230,2")); // wider than the field
    w.Edit6->grab(); // painted, as the user sees it before going on

    // The field in the state named, then the reference in the same state.
    std::function<void(Edit&)> into = [](Edit&) {};
    if (how == QLatin1String("Tab into it")) {
        w.Edit5->setFocus();
        QTest::keyClick(w.Edit5, Qt::Key_Tab);
        QTRY_VERIFY(w.Edit6->hasFocus());
        into = [](Edit& field) { field.setFocus(Qt::TabFocusReason); };
    } else if (how == QLatin1String("left by Tab")) {
        w.Edit6->setFocus();
        QTest::keyClick(w.Edit6, Qt::Key_End); // the end in view, as typing leaves it
        QTest::keyClick(w.Edit6, Qt::Key_Tab);
        QTRY_VERIFY(!w.Edit6->hasFocus());
    } else if (how == QLatin1String("enter()")) {
        f.form().Edit6->enter();
        into = [](Edit& field) { field.model().enter(); };
    } else if (how == QLatin1String("click")) {
        const QPoint onFirst(width - 2, w.Edit6->height() / 2);
        QTest::mouseClick(w.Edit6, Qt::LeftButton, {}, onFirst);
        into = [onFirst](Edit& field) { QTest::mouseClick(&field, Qt::LeftButton, {}, onFirst); };
    }
    const bool entered = how != QLatin1String("written while left") && how != QLatin1String("left by Tab");
    QCOMPARE(w.Edit6->hasFocus(), entered);
    if (how != QLatin1String("click"))
        QCOMPARE(w.Edit6->selectedText(), entered ? QStringLiteral("230,2") : QString());
    const QImage shown = start(*w.Edit6, width);
    into(*reference);
    QCOMPARE(reference->hasFocus(), entered);
    QCOMPARE(shown, start(*reference, width));
}

// While another window has the focus the field shows its start; back in the
// window, typing goes on where it was.
void FieldViewTest::anotherWindowLeavesTheStartShownAndGivesTheCaretBack()
{
    dovrina::form::Edit referenceModel("reference"); // outlives its field, which the window deletes
    WindowFixture f("it_IT");
    QVERIFY(f.showAndActivate());
    const Widgets& w = f.widgets();
    Edit* reference = referenceField(referenceModel, w);
    const int width = firstCharacterEnd(*reference, referenceModel, "1");

    f.form().Edit6->setText("123,4");
    f.form().Edit6->enter();
    QTRY_VERIFY(w.Edit6->hasFocus());
    w.Edit6->setCursorPosition(5);

    QWidget other;
    other.resize(100, 50);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!w.Edit6->hasFocus());
    QCOMPARE(start(*w.Edit6, width), start(*reference, width));

    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    QTRY_VERIFY(w.Edit6->hasFocus());
    QCOMPARE(w.Edit6->cursorPosition(), 5);
}

QTEST_MAIN(FieldViewTest)
#include "FieldViewTest.moc"
