// Entry fields and the report: writes from code, the length limit, selection
// on entry, Ctrl+C left to the window, CR LF in the report.
#include "controls/Edit.h"
#include "controls/Memo.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using dovrina::controls::Edit;
using dovrina::controls::Memo;

// Drives real widgets through Qt Test. A slot ending in _data fills a table, and the slot of the
// same name then runs once per row of it, so the two must keep matching names and column names.
// The handlers under test are plain onChange callables that capture locals by reference, so each
// widget and its captures stay in one function.
class FieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void writeRunsHandlerInsideOnlyOnChange();
    void writesCascadeOnTheSameStack();
    void userEditsRunHandlerPerChange();
    void limitBindsTyping_data();
    void limitBindsTyping();
    void limitBindsPasteNotProgram();
    void entrySelectsWholeText_data();
    void entrySelectsWholeText();
    void ctrlCGoesToWindowShortcut_data();
    void ctrlCGoesToWindowShortcut();
    void memoKeepsCrLf();
    void memoCopiesCrLfOrNothing();
    void memoEnterBreaksLineTabLeaves();
};

// The counter is read straight after each write with no event loop in between, so the handler has
// to run inside setText(), and it must already see the new text.
void FieldsTest::writeRunsHandlerInsideOnlyOnChange()
{
    Edit edit;
    int runs = 0;
    QString seen;
    edit.onChange = [&] {
        ++runs;
        seen = edit.text();
    };

    edit.setText(QStringLiteral("123"));
    QCOMPARE(runs, 1);
    QCOMPARE(seen, QStringLiteral("123"));

    // Equal text: no handler, and the caret and selection stay put (QLineEdit
    // alone would move them).
    edit.setSelection(1, 1);
    edit.setText(QStringLiteral("123"));
    QCOMPARE(runs, 1);
    // setSelection(1, 1) picked the single character at index 1 of "123", which leaves the caret
    // behind it, at 2.
    QCOMPARE(edit.selectedText(), QStringLiteral("2"));
    QCOMPARE(edit.cursorPosition(), 2);

    edit.setText(QString());
    // Clearing counts as a change like any other, so the handler runs a second time and sees an
    // empty string.
    QCOMPARE(runs, 2);
    QCOMPARE(seen, QString());
}

// The handler of one field writes another field. The log order shows the nesting: "second 180"
// falls between the two entries of the first handler, so the inner write has finished before the
// outer handler goes on. A queued notification would put it last.
void FieldsTest::writesCascadeOnTheSameStack()
{
    Edit first;
    Edit second;
    QStringList log;
    first.onChange = [&] {
        log << QStringLiteral("first ") + first.text();
        second.setText(first.text() + QStringLiteral("0"));
        log << QStringLiteral("first done");
    };
    second.onChange = [&] { log << QStringLiteral("second ") + second.text(); };

    first.setText(QStringLiteral("18"));
    QCOMPARE(log,
        QStringList(
            { QStringLiteral("first 18"), QStringLiteral("second 180"), QStringLiteral("first done") }));
}

void FieldsTest::userEditsRunHandlerPerChange()
{
    Edit edit;
    QStringList seen;
    edit.onChange = [&] { seen << edit.text(); };
    QTest::keyClicks(&edit, QStringLiteral("45"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Three keys give three runs: "4", "45", then "4" again after Backspace.
    QCOMPARE(seen, QStringList({ QStringLiteral("4"), QStringLiteral("45"), QStringLiteral("4") }));
}

// Each row sets a limit, lets the program write a text and place the caret, then types. The caret
// column matters because the limit must refuse a key without moving the caret.
void FieldsTest::limitBindsTyping_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("written"); // by the program, before the user
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed"); // '\b' is Backspace
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    QTest::newRow("typing stops at the limit") << 3 << QString() << 0 << "1234"
                                               << "123" << 3;
    // "127.8" has five characters against a limit of four. Nothing is typed here, so the row
    // covers the program's write alone.
    QTest::newRow("program text longer than the limit stays whole") << 4 << "127.8" << 5 << ""
                                                                    << "127.8" << 5;
    QTest::newRow("no typing into over-long program text") << 4 << "127.8" << 5 << "9"
                                                           << "127.8" << 5;
    // Backspace leaves "127.", exactly four characters, so the 9 that follows finds no room.
    QTest::newRow("after a deletion the limit binds again") << 4 << "127.8" << 5 << "\b9"
                                                            << "127." << 4;
    // With the caret at 2, Backspace removes the 2 and leaves "17.8" with the caret at 1. That is
    // four characters again, so the 5 is refused and the caret must stay at 1 rather than jump to
    // the end.
    QTest::newRow("re-tightening keeps the caret") << 4 << "127.8" << 2 << "\b5"
                                                   << "17.8" << 1;
    // Two places are free behind "12": 3 and 4 go in, 5 is dropped.
    QTest::newRow("room left below the limit") << 4 << "12" << 2 << "345"
                                               << "1234" << 4;
}

void FieldsTest::limitBindsTyping()
{
    QFETCH(int, limit);
    QFETCH(QString, written);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);

    Edit edit;
    edit.setMaxLengthLimit(limit);
    edit.setText(written);
    // Checked before any key is sent, so a program text that was cut is told apart from a fault in
    // typing.
    QCOMPARE(edit.text(), written);
    edit.setCursorPosition(caret);
    // Keys go in one at a time because the limit has to be judged anew after each of them, above
    // all after a Backspace.
    for (const QChar c : typed) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(&edit, Qt::Key_Backspace);
        else
            QTest::keyClick(&edit, c.toLatin1());
    }
    QCOMPARE(edit.text(), expected);
    QCOMPARE(edit.cursorPosition(), expectedCaret);
    // The limit reads back as it was set, even after the field has held a longer text.
    QCOMPARE(edit.maxLengthLimit(), limit);
}

// A paste is user input and is cut to the limit, while setText() keeps its whole text. The second
// paste shows that the limit binds again once a longer program text has come and gone.
void FieldsTest::limitBindsPasteNotProgram()
{
    Edit edit;
    edit.setMaxLengthLimit(4);
    QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
    edit.paste(); // as from the context menu
    QCOMPARE(edit.text(), QStringLiteral("1234"));

    int runs = 0;
    edit.onChange = [&] { ++runs; };
    edit.setText(QStringLiteral("127.8"));
    QCOMPARE(edit.text(), QStringLiteral("127.8"));
    // A shorter write after a longer one passes through no cut intermediate text.
    edit.setText(QStringLiteral("1"));
    // One run for "127.8" and one for "1". A shortened text set on the way would add a third.
    QCOMPARE(runs, 2);
    QCOMPARE(edit.text(), QStringLiteral("1"));
    // The selection makes the paste replace the "1", so all four places are free. Without it only
    // three more characters would fit.
    edit.selectAll();
    edit.paste();
    QCOMPARE(edit.text(), QStringLiteral("1234"));
}

// Keyboard and program entry select the whole text, so that typing replaces it. A mouse click must
// leave the caret where the user put it, with nothing selected.
void FieldsTest::entrySelectsWholeText_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("wholeSelected");
    QTest::newRow("enter() from another field") << "enter" << true;
    QTest::newRow("enter() while focused") << "enter again" << true;
    QTest::newRow("Tab") << "tab" << true;
    QTest::newRow("mouse click") << "click" << false;
}

void FieldsTest::entrySelectsWholeText()
{
    QFETCH(QString, how);
    QFETCH(bool, wholeSelected);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new Edit;
    auto* field = new Edit;
    layout->addWidget(before);
    layout->addWidget(field);
    field->setText(QStringLiteral("123"));
    window.show();
    // Focus takes effect only in an active window, so the steps below must wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Sets the starting state. For "enter again" the field already has the focus and no selection,
    // so a selection found later can only come from enter() itself and not from a focus change.
    // The other rows start in the neighbouring field.
    if (how == QLatin1String("enter again")) {
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->setCursorPosition(1);
        QVERIFY(!field->hasSelectedText());
    } else {
        before->setFocus();
        QTRY_VERIFY(before->hasFocus());
    }

    // The prefix covers both "enter" and "enter again".
    if (how.startsWith(QLatin1String("enter")))
        field->enter();
    else if (how == QLatin1String("tab"))
        QTest::keyClick(before, Qt::Key_Tab);
    else
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));

    QTRY_VERIFY(field->hasFocus());
    QCOMPARE(field->selectedText(), wholeSelected ? QStringLiteral("123") : QString());
}

void FieldsTest::ctrlCGoesToWindowShortcut_data()
{
    QTest::addColumn<bool>("inReport");
    QTest::newRow("field") << false;
    QTest::newRow("report") << true;
}

// The window's own copy action must win over the built-in copy of the focused widget, for the
// entry field and the report alike.
void FieldsTest::ctrlCGoesToWindowShortcut()
{
    QFETCH(bool, inReport);

    QMainWindow window;
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* field = new Edit;
    auto* report = new Memo;
    layout->addWidget(field);
    layout->addWidget(report);
    window.setCentralWidget(central);
    auto* copy = new QAction(QStringLiteral("copia"), &window);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    window.addAction(copy);
    int copies = 0;
    connect(copy, &QAction::triggered, &window, [&] { ++copies; });

    field->setText(QStringLiteral("145"));
    report->setText(QStringLiteral("rischio"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* target = inReport ? static_cast<QWidget*>(report) : field;
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    // Something must be selected: with no selection the widget's own copy would leave the
    // clipboard alone, and the clipboard check below would prove nothing.
    if (inReport)
        report->selectAll();
    else
        field->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    // One trigger and an unchanged clipboard together show that the key reached the window and
    // that the widget did not copy as well.
    QCOMPARE(copies, 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// text() gives back CR LF as written, while the underlying document holds plain line feeds. An
// equal write must send no textChanged, which requires the comparison to allow for the two forms
// of line break.
void FieldsTest::memoKeepsCrLf()
{
    Memo memo;
    QSignalSpy changes(&memo, &QPlainTextEdit::textChanged);
    const QString report = QStringLiteral("5 anni 3%\r\n10 anni 7%\r\n\r\nLDL 127,8");
    memo.setText(report);
    QCOMPARE(memo.text(), report);
    QCOMPARE(memo.toPlainText(), QStringLiteral("5 anni 3%\n10 anni 7%\n\nLDL 127,8"));
    QCOMPARE(changes.count(), 1);

    memo.setText(report);
    QCOMPARE(changes.count(), 1);
    memo.setText(QString());
    QCOMPARE(memo.text(), QString());
    QCOMPARE(changes.count(), 2);
}

// Copying an empty report leaves the clipboard as it was. Otherwise the whole text goes out with
// CR LF and stays selected.
void FieldsTest::memoCopiesCrLfOrNothing()
{
    Memo memo;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    memo.copyAllToClipboard();
    QCOMPARE(clipboard->text(), QStringLiteral("before"));

    memo.setText(QStringLiteral("riga 1\r\nriga 2"));
    memo.copyAllToClipboard();
    QCOMPARE(clipboard->text(), QStringLiteral("riga 1\r\nriga 2"));
    const QTextCursor selection = memo.textCursor();
    QCOMPARE(selection.selectionStart(), 0);
    // Positions count a line break as one character, so the end is compared with toPlainText(), 13
    // characters here, and not with text(), which has 14.
    QCOMPARE(selection.selectionEnd(), memo.toPlainText().length());
}

void FieldsTest::memoEnterBreaksLineTabLeaves()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* memo = new Memo;
    auto* after = new Edit;
    layout->addWidget(memo);
    layout->addWidget(after);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    memo->setText(QStringLiteral("a"));
    memo->enter();
    QTRY_VERIFY(memo->hasFocus());
    // Puts the caret behind the "a" and drops any selection, so the keys below append whatever
    // state enter() leaves.
    memo->moveCursor(QTextCursor::End);

    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_B);
    QCOMPARE(memo->text(), QStringLiteral("a\r\nb"));
    QTest::keyClick(memo, Qt::Key_Tab);
    QTRY_VERIFY(after->hasFocus());
    // Compared again after Tab, which must move the focus without adding a tab character.
    QCOMPARE(memo->text(), QStringLiteral("a\r\nb"));
}

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(FieldsTest)
#include "FieldsTest.moc"
