// The window as drawn: places, captions, menu, tab order, hints, the scale, what screen readers read.
#include "WindowFixture.h"

#include "form/Layout.h"
#include "qt/Fonts.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <algorithm>

namespace {

// Takes the image's own pixels, not logical coordinates; on a scaled screen the caller multiplies
// by the device pixel ratio first.
QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Sends the tooltip event straight to the widget, so neither the mouse nor the usual hover delay
// matters. It polls up to 20 times, 10 ms apart, and returns an empty string if no hint has
// appeared by then.
QString hintShownOver(QWidget* widget)
{
    const QPoint at(2, 2);
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    QString shown;
    // The tooltip appears asynchronously on some platforms.
    for (int i = 0; i < 20 && (shown = QToolTip::text()).isEmpty(); ++i)
        QTest::qWait(10);
    // Hidden before returning, so that the next call is less likely to read this hint as its own.
    QToolTip::hideText();
    return shown;
}

// What a screen reader reads for the widget.
QString accessibleText(QWidget* widget, QAccessible::Text t)
{
    return QAccessible::queryAccessibleInterface(widget)->text(t);
}

// Lengths of the runs of blanks, from left to right: "a  b c" gives 2, 1. Blanks at either end
// count as runs too, so a comparison with the result also catches stray ones there.
QList<int> blankRuns(const QString& text)
{
    QList<int> runs;
    static const QRegularExpression blanks(QStringLiteral(" +"));
    for (auto it = blanks.globalMatch(text); it.hasNext();)
        runs.append(int(it.next().capturedLength()));
    return runs;
}

} // namespace

// Checks the built window against fixed numbers and texts, mostly through the widgets the fixture
// has found. Each private slot is a test of its own and builds its own WindowFixture, so nothing
// typed, checked or moved in one reaches the next. Tests that depend on focus, hints or the final
// placement call showAndActivate() first; the others read geometry, texts or accessibility data
// from a window that was never shown. Where a test changes something, it does so through the
// form's controls or by key events and then looks at the widgets.
class WindowLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    void windowCaptionAndPlacement()
    {
        WindowFixture f;
        QVERIFY(f.window().windowTitle().startsWith(QStringLiteral("Dovrina 1.1")));
        QVERIFY(f.showAndActivate());
        // pos() and frameGeometry() both include the window frame, so these numbers cover title
        // bar and borders, not just the client area.
        QCOMPARE(f.window().pos(), QPoint(207, 141));
        QCOMPARE(f.window().frameGeometry().size(), QSize(442, 332));
    }

    void controlsStandWhereDrawn()
    {
        WindowFixture f;
        struct Row {
            const char* name;
            QRect rect;
        };
        // geometry() is relative to each widget's own parent, so rows with different parents
        // cannot be compared with each other.
        const Row rows[] = {
            { "Edit1", { 0, 16, 41, 28 } },
            { "Edit2", { 72, 16, 41, 28 } },
            { "Edit3", { 144, 16, 41, 28 } },
            { "Edit4", { 216, 16, 41, 28 } },
            { "Edit5", { 288, 16, 41, 28 } },
            { "Edit6", { 360, 16, 41, 28 } },
            { "GroupBox1", { 0, 64, 433, 33 } },
            { "RadioButton1", { 8, 8, 41, 17 } },
            { "RadioButton2", { 48, 8, 41, 17 } },
            { "CheckBox1", { 144, 8, 57, 17 } },
            { "CheckBox2", { 216, 8, 65, 17 } },
            { "CheckBox3", { 280, 8, 57, 17 } },
            { "CheckBox4", { 344, 8, 73, 17 } },
            { "Button1", { 8, 112, 49, 15 } },
            { "Button2", { 8, 144, 49, 15 } },
            { "Button3", { 8, 176, 49, 15 } },
            { "Button4", { 8, 208, 49, 15 } },
            { "Memo1", { 64, 104, 369, 121 } },
        };
        for (const Row& row : rows) {
            auto* widget = f.window().findChild<QWidget*>(QString::fromLatin1(row.name));
            QVERIFY2(widget, row.name);
            QCOMPARE(widget->geometry(), row.rect);
        }
        // Only the left edge, top and height are fixed for these labels. Their width follows the
        // caption, as emptyValueLabelIsASmallTooltipColouredBox() checks.
        const int valueLabelLefts[] = { 112, 184, 256, 328, 400 };
        const char* valueLabels[] = { "Label2", "Label3", "Label4", "Label5", "Label8" };
        for (int i = 0; i < 5; ++i) {
            auto* label = f.window().findChild<QLabel*>(QString::fromLatin1(valueLabels[i]));
            QCOMPARE(label->pos(), QPoint(valueLabelLefts[i], 16));
            QCOMPARE(label->height(), 13);
        }
    }

    // All six headings are one caption in a single label, held apart by blanks alone. The test
    // therefore measures where each word falls in the label's font and compares that with the
    // field below it.
    void headingsStandOverTheirFields()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        const QString caption = w.Label1->caption();
        // Five gaps between six words, and no blanks at the ends. One blank more or less would
        // shift every heading to its right.
        QCOMPARE(blankRuns(caption), (QList<int> { 17, 10, 12, 13, 14 }));
        const QFontMetrics metrics(w.Label1->font());
        const char* words[] = { "età", "sistolica", "colesterolo", "HDL", "trigliceridi", "LDL" };
        const QWidget* fields[] = { w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6 };
        for (int i = 0; i < 6; ++i) {
            // "età" is not ASCII, so the words are read as UTF-8.
            const QString word = QString::fromUtf8(words[i]);
            // The width of everything before the word is where the word starts. This relies on the
            // word's first occurrence in the caption being the heading itself.
            const int start = w.Label1->x() + metrics.horizontalAdvance(caption.left(caption.indexOf(word)));
            const int middle = start + metrics.horizontalAdvance(word) / 2;
            // The middle of the word may lie from 8 pixels left of the field to 16 beyond its
            // right edge. Edit2 starts at 72 and is 41 wide, so right() is 112 and the middle must
            // be between 64 and 128.
            QVERIFY2(middle >= fields[i]->x() - 8 && middle <= fields[i]->geometry().right() + 16,
                qPrintable(word + QStringLiteral(" at %1").arg(middle)));
        }
    }

    // The percentages under the scale are also one caption spaced with blanks, so their places
    // depend on the font. They are measured against the layout's table, and then the table is
    // checked against the bars.
    void scaleNumbersStandUnderTheirBars()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        const QString caption = w.Label6->text();
        QCOMPARE(blankRuns(caption), (QList<int> { 20, 10, 20, 29, 26 }));
        const QFontMetrics metrics(w.client->font());
        // Measured in the face the scale is painted in: exact in the window's own face, a few
        // pixels off in the spaced fallback.
        const int slack = dovrina::qt::windowFontNeedsFakeBold() ? 0 : 3;
        for (const auto& number : dovrina::form::layout::scaleNumbers()) {
            const QString digits = QString::number(number.percent);
            // The caption is taken to start at x 8. indexOf() finds the first match, so a number's
            // digits must not occur earlier in the caption, inside another number for instance.
            const int at = 8 + metrics.horizontalAdvance(caption.left(caption.indexOf(digits)));
            const int end = at + metrics.horizontalAdvance(digits);
            QVERIFY2(qAbs(at - number.left) <= slack && qAbs(end - number.right) <= slack,
                qPrintable(QStringLiteral("%1 at %2-%3").arg(digits).arg(at).arg(end)));
        }
        // Each bar's first percent is printed where the bar begins ("20" where the yellow one does).
        for (const auto& bar : dovrina::form::layout::controls()) {
            // Controls that are not bars are passed over, and so is a bar that begins at 0
            // percent: no printed number is looked up for it.
            if (bar.kind != dovrina::form::layout::Kind::Bar || bar.percentFrom == 0)
                continue;
            // Kept in a local so that the iterator found and end() belong to the same object.
            const auto numbers = dovrina::form::layout::scaleNumbers();
            const auto number
                = std::ranges::find(numbers, bar.percentFrom, &dovrina::form::layout::ScaleNumber::percent);
            QVERIFY2(number != numbers.end(), bar.name.data());
            // The number has to straddle the bar's left edge, with a little tolerance. For a bar
            // starting at 100 it must begin before 103 and end after 96.
            QVERIFY2(number->left < bar.rect.left + 3 && number->right > bar.rect.left - 4, bar.name.data());
        }
    }

    void menuItemsAndShortcuts()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QCOMPARE(w.opzioni1->title(), QStringLiteral("opzioni"));
        QCOMPARE(w.strumenti1->title(), QStringLiteral("strumenti"));
        QCOMPARE(w.info1->title(), QStringLiteral("info"));
        // Between "opzioni" and "info".
        QCOMPARE(f.window().menuBar()->actions(),
            (QList<QAction*> {
                w.opzioni1->menuAction(), w.strumenti1->menuAction(), w.info1->menuAction() }));
        struct Row {
            QAction* action;
            const char* caption;
            const char* shortcut;
        };
        const Row rows[] = {
            { w.azzera1, "azzera", "F8" },
            { w.calcola1, "calcola", "F5" },
            { w.copia1, "copia", "Ctrl+C" },
            { w.Esci1, "Esci", "F12" },
            { w.obiettivi1, "obiettivi", "F2" },
            { w.cuore1, "punteggio CUORE", "F3" },
            { w.Dovrina1, "Dovrina", "F1" },
        };
        for (const Row& row : rows) {
            // The texts are compared whole, so a mnemonic "&" added to a caption would fail here.
            QCOMPARE(row.action->text(), QString::fromLatin1(row.caption));
            // The portable form spells keys the same on every platform, where the native one may
            // use symbols.
            QCOMPARE(row.action->shortcut().toString(QKeySequence::PortableText),
                QString::fromLatin1(row.shortcut));
        }
        // A separator is an action as well, so adding one to a menu changes these lists.
        QCOMPARE(w.opzioni1->actions(), (QList<QAction*> { w.azzera1, w.calcola1, w.copia1, w.Esci1 }));
        QCOMPARE(w.strumenti1->actions(), (QList<QAction*> { w.obiettivi1, w.cuore1 }));
        QCOMPARE(w.info1->actions(), (QList<QAction*> { w.Dovrina1 }));
    }

    // Walks the full circle with Tab: sixteen steps from Edit1 back to Edit1. RadioButton1 is
    // missing from the list because the unchecked button of the pair must be skipped.
    void tabOrderVisitsOnlyTheCheckedSexButton()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        f.form().RadioButton2->setChecked(true);

        // Starts with Edit2, since Edit1 has the focus before the first Tab, and ends with Edit1
        // to prove the wrap. Memo1 comes just before it, so the memo has to pass Tab on instead of
        // inserting it.
        QList<QWidget*> expected { w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.RadioButton2, w.CheckBox1,
            w.CheckBox2, w.CheckBox3, w.CheckBox4, w.Button1, w.Button2, w.Button3, w.Button4, w.Memo1,
            w.Edit1 };
        w.Edit1->setFocus();
        // Focus may change only after further events, hence the retry. The cast gives both sides
        // of the comparison the same type.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit1));
        for (QWidget* next : expected) {
            // The key goes to whatever has the focus now, so the walk follows the real chain and
            // stops at the first wrong step.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), next);
        }
        // Shift+Tab reaches Qt widgets as Key_Backtab with Shift held. From Edit1 it must wrap the
        // other way, to Memo1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Memo1));
    }

    // Types one character more than each field takes, and the last one must be dropped. Real key
    // events are used because the limit is checked for typing.
    void lengthLimitsBindTyping()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        for (auto* field : { w.Edit1, w.Edit2, w.Edit3, w.Edit4 }) {
            field->enter();
            QTest::keyClicks(field, QStringLiteral("1234"));
            QCOMPARE(field->text(), QStringLiteral("123"));
        }
        for (auto* field : { w.Edit5, w.Edit6 }) {
            field->enter();
            QTest::keyClicks(field, QStringLiteral("12345"));
            QCOMPARE(field->text(), QStringLiteral("1234"));
        }
    }

    void hintsFallBackToTheWindowHint()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        const QString windowHint = QStringLiteral("età  espressa in anni");
        // Seven widgets of different kinds must all show the same text. The two blanks after "età"
        // belong to it.
        for (QWidget* widget : std::initializer_list<QWidget*> {
                 w.Edit1, w.Memo1, w.RadioButton1, w.Button1, w.GroupBox1, w.Label1, w.scale })
            QCOMPARE(hintShownOver(widget), windowHint);
        // A widget with a hint of its own shows that one instead.
        QCOMPARE(hintShownOver(w.Edit2), QStringLiteral("pressione sistolica in mmHg"));
        QCOMPARE(hintShownOver(w.Label2), QStringLiteral("valore pressione in kpascal"));
        QCOMPARE(hintShownOver(w.CheckBox4), QStringLiteral("paziente con cardiopatia ischemica"));
    }

    void entryFieldsAndBoxesHaveDistinctAccessibleNames()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QSet<QString> names;
        for (QWidget* widget :
            std::initializer_list<QWidget*> { w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6,
                w.RadioButton1, w.RadioButton2, w.CheckBox1, w.CheckBox2, w.CheckBox3, w.CheckBox4 }) {
            // Checked separately, because a single empty name would still count as distinct in the
            // set.
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
            names.insert(widget->accessibleName());
        }
        // The set drops duplicates, so twelve entries for twelve widgets means that no two share a
        // name.
        QCOMPARE(names.size(), 12);
    }

    // Follows the accessible descriptions through three states: before any value is entered, with
    // converted values appended, and after a field is cleared. The window is not shown, so none of
    // this may depend on it being visible.
    void screenReadersHearHintsAndConvertedValues()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        for (QWidget* widget : std::initializer_list<QWidget*> { w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5,
                 w.Edit6, w.RadioButton1, w.RadioButton2, w.CheckBox1, w.CheckBox2, w.CheckBox3, w.CheckBox4,
                 w.Button1, w.Button2, w.Button3, w.Button4, w.Memo1 }) {
            QVERIFY2(!accessibleText(widget, QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
            QVERIFY2(!accessibleText(widget, QAccessible::Description).isEmpty(),
                qPrintable(widget->objectName()));
        }
        auto described = [](QWidget* widget) { return accessibleText(widget, QAccessible::Description); };
        const QString windowHint = QStringLiteral("età  espressa in anni");
        QCOMPARE(described(w.Edit1), windowHint);
        QCOMPARE(described(w.RadioButton2), QStringLiteral("sesso del paziente"));
        QCOMPARE(described(w.CheckBox1), QStringLiteral("barrare se attualmente fuma"));
        QCOMPARE(described(w.Button1), QStringLiteral("calcola il rischio e controlla i valori"));
        QCOMPARE(described(w.Edit2), QStringLiteral("pressione sistolica in mmHg"));

        // Each converted value, with its unit, joins its field as the live handlers write it.
        TForm1& form = f.form();
        // Set through the form's controls, so the conversions have to run and reach the widgets by
        // themselves. Edit6 is not set here, yet its description is expected to gain a value from
        // the other fields.
        form.Edit2->setText("140");
        form.Edit3->setText("220");
        form.Edit4->setText("45");
        form.Edit5->setText("150");
        // The value follows the hint after "; ". 140 mmHg is about 18.67 kPa, and the label's
        // accessible name below must carry the same figure.
        QCOMPARE(described(w.Edit2), QStringLiteral("pressione sistolica in mmHg; 18.67 kPa"));
        QCOMPARE(described(w.Edit3), QStringLiteral("colesterolo totale in mg/dl; 5.69 mmol/L"));
        QCOMPARE(described(w.Edit4), QStringLiteral("HDL colesterolo in mg/dl; 1.16 mmol/L"));
        QCOMPARE(described(w.Edit5), QStringLiteral("trigliceridemia in mg/dl; 1.69 mmol/L"));
        QCOMPARE(described(w.Edit6), QStringLiteral("LDL colesterolo in mg/dl; 3.7 mmol/L"));
        // The value labels themselves are read as their value with its unit, their role described.
        QCOMPARE(accessibleText(w.Label2, QAccessible::Name), QStringLiteral("18.67 kPa"));
        QCOMPARE(
            accessibleText(w.Label2, QAccessible::Description), QStringLiteral("pressione sistolica in kPa"));
        QCOMPARE(accessibleText(w.Label3, QAccessible::Name), QStringLiteral("5.69 mmol/L"));
        QCOMPARE(accessibleText(w.Label3, QAccessible::Description),
            QStringLiteral("colesterolo totale in mmol/L"));
        QCOMPARE(accessibleText(w.Label8, QAccessible::Name), QStringLiteral("3.7 mmol/L"));
        QCOMPARE(
            accessibleText(w.Label8, QAccessible::Description), QStringLiteral("LDL colesterolo in mmol/L"));
        // Clearing the field must remove the whole suffix, separator included, and leave the
        // label's name empty rather than a unit without a number.
        form.Edit3->setText({});
        QCOMPARE(described(w.Edit3), QStringLiteral("colesterolo totale in mg/dl"));
        QCOMPARE(accessibleText(w.Label3, QAccessible::Name), QString());

        QWidget* scale = w.scale;
        // The role tells assistive software that this is a chart; the name then says what it
        // shows.
        QCOMPARE(QAccessible::queryAccessibleInterface(scale)->role(), QAccessible::Chart);
        QCOMPARE(accessibleText(scale, QAccessible::Name),
            QStringLiteral("stima del rischio di eventi cardiovascolari a 10 anni"));
    }

    void emptyValueLabelIsASmallTooltipColouredBox()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QCOMPARE(w.Label2->caption(), QString());
        // Without a caption the label must keep a narrow visible strip, from 1 to 7 pixels wide,
        // instead of shrinking to nothing.
        QVERIFY(w.Label2->width() > 0 && w.Label2->width() < 8);
        // Without this flag Qt would not fill the label with its palette's background, and the
        // right colour below would prove nothing.
        QVERIFY(w.Label2->autoFillBackground());
        QCOMPARE(
            w.Label2->palette().color(QPalette::Window), f.window().palette().color(QPalette::ToolTipBase));
        f.form().Label2->setCaption("13.34");
        QVERIFY(w.Label2->width() > 20);
        // The label grows to the right only; its left edge stays at the 112 checked in
        // controlsStandWhereDrawn().
        QCOMPARE(w.Label2->x(), 112);
    }

    // The marker is combined with what lies under it, channel by channel. A white inside leaves
    // the bar as it is, since 255 AND x is x. The navy outline (0, 0, 128) over green (0, 255, 0)
    // gives 0, 0, 0, which is black, and yellow and red have no blue either. Over the grey
    // background navy stays navy.
    void markerFramesTheBarsByBitwiseAnd()
    {
        WindowFixture f;
        const Widgets& w = f.widgets();
        QVERIFY(f.showAndActivate());
        const QColor black(0, 0, 0);
        const QColor navy(0, 0, 128);
        struct Row {
            int left;
            QColor bar;
        };
        const Row rows[]
            = { { 8, QColor(0, 255, 0) }, { 92, QColor(255, 255, 0) }, { 280, QColor(255, 0, 0) } };
        for (const Row& row : rows) {
            // Moved through the form; the next line checks that the widget has followed.
            f.form().Shape4->setLeft(row.left);
            QCOMPARE(w.Shape4->left(), row.left);
            const QImage image = w.client->grab().toImage();
            const int dpr = qRound(image.devicePixelRatio());
            // Turns logical coordinates into image pixels: at a ratio of 2, the point (17, 257) is
            // read at (34, 514).
            auto at = [&](int x, int y) { return pixel(image, x * dpr, y * dpr); };
            QCOMPARE(at(row.left + 9, 257), row.bar); // interior: the bar shows through
            QCOMPARE(at(row.left + 1, 257), black); // outline over the bar
            // Eight pixels higher than the other two samples, where the marker's edge stands above
            // the bar.
            QCOMPARE(at(row.left + 9, 249), navy); // outline over the grey background
        }
        // Untouched bars.
        const QImage image = w.client->grab().toImage();
        // The loop has left the marker at 280, to the right of these three points, so the plain
        // bar colours must be back.
        QCOMPARE(pixel(image, 40, 257), QColor(0, 255, 0));
        QCOMPARE(pixel(image, 100, 257), QColor(255, 255, 0));
        QCOMPARE(pixel(image, 200, 257), QColor(255, 0, 0));
    }

    // At its normal size the window needs no horizontal scroll bar; at 200 by 150 it is smaller
    // than its contents both ways. The checks after the resize retry because the new layout may
    // arrive with later events.
    void scrollBarsWhenTheClientAreaIsTooSmall()
    {
        WindowFixture f;
        QVERIFY(f.showAndActivate());
        auto* area = f.window().findChild<QScrollArea*>();
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        f.window().resize(200, 150);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    }
};

// Supplies main() with a QApplication and runs the slots. The moc include after it is needed
// because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
