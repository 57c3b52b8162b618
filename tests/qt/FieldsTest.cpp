// Entry fields and the report on Qt: program writes without echo, the length
// limit, selection on entry, Ctrl+C left to the window, CR LF in the report.
#include "common/LengthLimitCases.h"
#include "qt/Edit.h"
#include "qt/Memo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using dovrina::qt::Edit;
using dovrina::qt::Memo;
using FormEdit = dovrina::form::Edit;
using FormMemo = dovrina::form::Memo;

// Opens the field's context menu at `at` and takes its paste.
static void pasteByMenu(QWidget& edit, QPoint at)
{
    // The event carries the same point twice, in the field's own coordinates and on the screen:
    // the popup opens at the second.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, edit.mapToGlobal(at));
    QApplication::sendEvent(&edit, &menuEvent);
    QMenu* menu = nullptr;
    // The popup may come up a little after the event, so the check polls. On failure the macro
    // leaves this function with a bare return, which is why the helper has to stay void.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    // The action is found by the start of its untranslated label, since a shortcut text may follow
    // it. With a translation loaded no action would match and nothing would be pasted.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("&Paste")))
            action->trigger();
    // Triggering an action from code does not close its popup, as a click would. Left open, it
    // would still be the active popup when the next row looks for its own.
    menu->close();
}

// Each slot builds its own models and widgets and declares a model before the widget or window
// that uses it, so the model is destroyed last. The clipboard is the one thing the tests share, so
// each test that pastes or compares it writes it first. A slot ending in _data fills the rows for
// the slot of the same name, which runs once for each row.
class FieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void programWriteShowsWithoutEcho();
    void userEditsRunHandlerPerChange();
    void limitBindsTyping_data();
    void limitBindsTyping();
    void limitBindsPasteNotProgram();
    void lengthLimitCases_data();
    void lengthLimitCases();
    void everyPasteAndDropKeepsWhatFits_data();
    void everyPasteAndDropKeepsWhatFits();
    void entrySelectsWholeText_data();
    void entrySelectsWholeText();
    void ctrlCGoesToWindowShortcut_data();
    void ctrlCGoesToWindowShortcut();
    void memoKeepsCrLf();
    void memoRewritesOnlyWhatChanged_data();
    void memoRewritesOnlyWhatChanged();
    void fieldPastesByShiftInsertAndMenuWithinItsLimit();
    void memoSelectsAllForCopy();
    void memoPastesTheClipboardsTextWithinItsLimit();
    void memoContextMenuPastesTheSameWay();
    void memoEnterBreaksLineTabLeaves();
};

void FieldsTest::programWriteShowsWithoutEcho()
{
    FormEdit model("Edit");
    Edit edit(model);
    int runs = 0;
    QString seen;
    // The handler reads the widget and not the model, so the test fails if the model runs it
    // before the new text is shown.
    model.onChange = [&] {
        ++runs;
        seen = edit.text(); // the widget shows the text while the handler runs
    };

    model.setText("123");
    QCOMPARE(runs, 1); // once: the widget's own change signal is no second change
    QCOMPARE(seen, QStringLiteral("123"));

    // Equal text: the caret and selection stay put (QLineEdit alone would move them).
    edit.setSelection(1, 1);
    // The selection of one character from position 1 leaves the caret at 2, its end. Showing "123"
    // over "123" has to keep both.
    edit.showText("123");
    QCOMPARE(edit.selectedText(), QStringLiteral("2"));
    QCOMPARE(edit.cursorPosition(), 2);

    // Emptying the field is a change like another: the second run. That it is only the second also
    // shows that showText above did not run the handler.
    model.setText({});
    QCOMPARE(runs, 2);
    QCOMPARE(edit.text(), QString());
}

void FieldsTest::userEditsRunHandlerPerChange()
{
    FormEdit model("Edit");
    Edit edit(model);
    QStringList seen;
    // The text is taken from the model inside the handler, so the model must already hold the
    // user's edit when the handler runs.
    model.onChange = [&] { seen << QString::fromStdString(model.text()); };
    QTest::keyClicks(&edit, QStringLiteral("45"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // One entry for each key, in order: "4", then "45", then "4" again after Backspace. A handler
    // run twice for one key would add an entry.
    QCOMPARE(seen, QStringList({ QStringLiteral("4"), QStringLiteral("45"), QStringLiteral("4") }));
}

void FieldsTest::limitBindsTyping_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("written"); // by the program, before the user
    // Has to lie within `written`, as it is set once that text is in the field.
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed"); // '\b' is Backspace
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    // Three of the four keys fit, the "4" is refused and the caret stays behind the "3".
    QTest::newRow("typing stops at the limit") << 3 << QString() << 0 << "1234"
                                               << "123" << 3;
    QTest::newRow("program text longer than the limit stays whole") << 4 << "127.8" << 5 << ""
                                                                    << "127.8" << 5;
    QTest::newRow("no typing into over-long program text") << 4 << "127.8" << 5 << "9"
                                                           << "127.8" << 5;
    // Backspace takes the five characters down to "127.", exactly the limit of 4, so the "9" is
    // refused and the caret stays at 4. A widget that had widened its limit to 5 for the program's
    // text and kept it there would show "127.9".
    QTest::newRow("after a deletion the limit binds again") << 4 << "127.8" << 5 << "\b9"
                                                            << "127." << 4;
    // With the caret at 2, Backspace removes the "2" and leaves "17.8" with the caret at 1. The
    // text is at the limit again, so the "5" is refused; the caret must not jump to the end when
    // the limit is put back.
    QTest::newRow("re-tightening keeps the caret") << 4 << "127.8" << 2 << "\b5"
                                                   << "17.8" << 1;
    // Two characters of room take the "3" and the "4"; the "5" is refused.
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

    FormEdit model("Edit");
    // The limit is set before the widget exists, so the widget has to take it from the model it is
    // given.
    model.setMaxLength(limit);
    Edit edit(model);
    model.setText(written.toStdString());
    QCOMPARE(edit.text(), written);
    // Placed after the program's write, which may move the caret.
    edit.setCursorPosition(caret);
    // Keys go in one at a time, since the limit is judged anew at each. `typed` must be Latin-1,
    // because keyClick is given a single char.
    for (const QChar c : typed) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(&edit, Qt::Key_Backspace);
        else
            QTest::keyClick(&edit, c.toLatin1());
    }
    QCOMPARE(edit.text(), expected);
    QCOMPARE(edit.cursorPosition(), expectedCaret);
    // The model's own limit stays as set even while it holds longer text: 4 with "127.8" in the
    // field. Whatever the widget does to make room must not be written back.
    QCOMPARE(model.maxLength(), limit);
    QCOMPARE(QString::fromStdString(model.text()), expected);
}

void FieldsTest::limitBindsPasteNotProgram()
{
    FormEdit model("Edit");
    model.setMaxLength(4);
    Edit edit(model);
    QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit.text(), QStringLiteral("1234"));
    QCOMPARE(model.text(), std::string("1234"));

    // Counted only from here, after the paste, so that the runs are those of the program's two
    // writes.
    int runs = 0;
    model.onChange = [&] { ++runs; };
    model.setText("127.8");
    QCOMPARE(edit.text(), QStringLiteral("127.8"));
    // A shorter write after a longer one passes through no cut intermediate text.
    model.setText("1");
    QCOMPARE(runs, 2);
    QCOMPARE(edit.text(), QStringLiteral("1"));
    // The selected "1" is replaced, so all 4 places are free for the paste. It also shows that the
    // limit still cuts after a longer text has been and gone.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit.text(), QStringLiteral("1234"));
}

void FieldsTest::lengthLimitCases_data()
{
    // A row carries only its index into the shared table, so the case type need not be known to
    // QVariant. Each name is handed over as a C string and has to end in a null character.
    QTest::addColumn<int>("row");
    for (int i = 0; i < static_cast<int>(std::size(lengthlimit::kCases)); ++i)
        QTest::newRow(lengthlimit::kCases[i].name.data()) << i;
}

// The form's table of cases, through the real widget: keys, Shift+Insert.
void FieldsTest::lengthLimitCases()
{
    QFETCH(int, row);
    const lengthlimit::Case& c = lengthlimit::kCases[row];
    // Built from pointer and length, so the input needs no terminating null. As Latin-1, each byte
    // becomes one character.
    const QString input = QString::fromLatin1(c.input.data(), static_cast<qsizetype>(c.input.size()));
    FormEdit model("Edit6");
    model.setMaxLength(lengthlimit::kLimit);
    Edit edit(model);
    model.setText(std::string(c.text)); // the program's write: never cut
    // Compares characters with bytes, which agree as long as the table's texts are plain ASCII.
    QCOMPARE(edit.text().size(), static_cast<qsizetype>(c.text.size()));
    // With a length of 0 this selects nothing and only puts the caret at selStart, so one call
    // serves both kinds of row.
    edit.setSelection(c.selStart, c.selLength);

    switch (c.action) {
    case lengthlimit::Action::Type:
        // Only the first character is typed, so a Type row needs an input that is not empty.
        QTest::keyClick(&edit, input.at(0).toLatin1());
        break;
    case lengthlimit::Action::Paste:
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case lengthlimit::Action::Backspace:
        QTest::keyClick(&edit, Qt::Key_Backspace);
        break;
    case lengthlimit::Action::Delete:
        QTest::keyClick(&edit, Qt::Key_Delete);
        break;
    }
    const std::string expected(c.expected);
    QCOMPARE(edit.text().toStdString(), expected);
    QCOMPARE(model.text(), expected);
    if (c.expected == c.text) { // refused: the selection stays too
        // QLineEdit gives -1 as the start when nothing is selected, whatever the caret's place.
        QCOMPARE(edit.selectionStart(), c.selLength > 0 ? c.selStart : -1);
        QCOMPARE(edit.selectedText().size(), c.selLength);
    }
}

void FieldsTest::everyPasteAndDropKeepsWhatFits_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected"); // into "12", limit 4, the caret at the end
    // One character to the reader, two UTF-16 units to QString: it takes two of the limit's
    // places.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    for (const char* how : { "Shift+Insert", "menu", "drop" }) {
        QTest::addRow("%s, cut", how) << how << "3456"
                                      << "1234";
        // The two units exactly fill the room left: 2 + 2 = 4.
        QTest::addRow("%s, a pair that fits", how) << how << emoji << QStringLiteral("12") + emoji;
        // Three units for two places: the "3" goes in, and the one place left cannot hold the
        // pair, so it is dropped whole. The field ends at 3 units, one below its limit.
        QTest::addRow("%s, never half a pair", how) << how << QStringLiteral("3") + emoji << "123";
    }
}

// A paste or a drop however it comes: as much as fits, never half of an emoji.
void FieldsTest::everyPasteAndDropKeepsWhatFits()
{
    QFETCH(QString, how);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    FormEdit model("Edit");
    model.setMaxLength(4);
    Edit edit(model);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    model.setText("12");
    edit.setCursorPosition(2);
    // Near the right edge, beyond the short text, so that a drop there lands behind "12": a drop
    // goes in where the pointer is, not at the caret.
    const QPoint end(edit.width() - 3, edit.height() / 2);

    if (how == QLatin1String("Shift+Insert")) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (how == QLatin1String("menu")) {
        QGuiApplication::clipboard()->setText(pasted);
        pasteByMenu(edit, end);
    } else {
        // The events keep only a pointer to the data, so it has to live until both have been sent.
        QMimeData data;
        data.setText(pasted);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter); // the drop's target from now on
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
    }
    QCOMPARE(edit.text(), expected);
    QCOMPARE(QString::fromStdString(model.text()), expected);
}

void FieldsTest::entrySelectsWholeText_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("wholeSelected");
    // Three ways in select everything, so that typing replaces the old value. A click does not,
    // since it puts the caret where the user pointed.
    QTest::newRow("enter() from another field") << "enter" << true;
    QTest::newRow("enter() while focused") << "enter again" << true;
    QTest::newRow("Tab") << "tab" << true;
    QTest::newRow("mouse click") << "click" << false;
}

void FieldsTest::entrySelectsWholeText()
{
    QFETCH(QString, how);
    QFETCH(bool, wholeSelected);

    FormEdit beforeModel("before");
    FormEdit fieldModel("field");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new Edit(beforeModel);
    auto* field = new Edit(fieldModel);
    layout->addWidget(before);
    // Added after `before`, so Tab goes from that field to this one. The layout also hands both to
    // the window, which deletes them.
    layout->addWidget(field);
    fieldModel.setText("123");
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The field already has the focus, with the caret at 1 and nothing selected. As enter() then
    // causes no change of focus, selecting on a focus event alone would not pass this row.
    if (how == QLatin1String("enter again")) {
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->setCursorPosition(1);
        QVERIFY(!field->hasSelectedText());
    } else {
        before->setFocus();
        QTRY_VERIFY(before->hasFocus());
    }

    // Covers both "enter" and "enter again", which differ only in where the focus was before.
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

void FieldsTest::ctrlCGoesToWindowShortcut()
{
    QFETCH(bool, inReport);

    FormEdit fieldModel("field");
    FormMemo reportModel("report");
    QMainWindow window;
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* field = new Edit(fieldModel);
    auto* report = new Memo(reportModel);
    layout->addWidget(field);
    layout->addWidget(report);
    window.setCentralWidget(central);
    auto* copy = new QAction(QStringLiteral("copia"), &window);
    // A line edit or text edit normally claims Ctrl+C for itself before the window's shortcuts are
    // tried. The action can run only if the focused field lets the key go.
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    window.addAction(copy);
    int copies = 0;
    connect(copy, &QAction::triggered, &window, [&] { ++copies; });

    fieldModel.setText("145");
    reportModel.setText("rischio");
    window.show();
    // A window's shortcut works only while that window is active, so being shown is not enough.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* target = inReport ? static_cast<QWidget*>(report) : field;
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    if (inReport)
        report->selectAll();
    else
        field->selectAll();
    // A marker: had the field copied its selection itself, the clipboard would hold "145" or
    // "rischio" at the end.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    // Once, and with the clipboard still as it was: the key reached the window's action and the
    // field did nothing of its own besides.
    QCOMPARE(copies, 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void FieldsTest::memoKeepsCrLf()
{
    FormMemo model("Memo");
    Memo memo(model);
    QSignalSpy changes(&memo, &QPlainTextEdit::textChanged);
    const std::string report = "5 anni 3%\r\n10 anni 7%\r\n\r\nLDL 127,8";
    // Written several times while one key is handled: only the last is laid out.
    model.setText("5 anni 3%");
    model.setText(report);
    // Waits, because the text may be laid out only when events are next handled. The widget itself
    // holds a line break as a single LF; text() gives it back as CR LF.
    QTRY_COMPARE(memo.toPlainText(), QStringLiteral("5 anni 3%\n10 anni 7%\n\nLDL 127,8"));
    QCOMPARE(memo.text(), QString::fromStdString(report));
    QCOMPARE(model.text(), report); // the widget's own change is no user edit
    const qsizetype shown = changes.count();
    QVERIFY(shown > 0);

    memo.showText(report); // equal text: the view is not touched
    // Gives a delayed rewrite the chance to happen, or the count would be compared too early to
    // notice it.
    QCoreApplication::processEvents();
    QCOMPARE(changes.count(), shown);
    model.setText({});
    // No events are handled between the write and this check, so text() may not return the old
    // report while a write is still waiting to be shown.
    QCOMPARE(memo.text(), QString());
    QVERIFY(changes.count() > shown);
    QCOMPARE(model.text(), std::string());
}

void FieldsTest::memoRewritesOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Rows are written with LF and turned into CR LF by the test. They vary what the two texts
    // share: here only the last line, in others lines at the start, at both ends or none.
    QTest::newRow("figures change") << "a 1\nb 2\nadvice"
                                    << "a 3\nb 4\nadvice";
    QTest::newRow("a line comes in") << "a\nb\nadvice"
                                     << "a\nb\nLDL\nadvice";
    QTest::newRow("a line goes") << "a\nb\nLDL\nadvice"
                                 << "a\nb\nadvice";
    QTest::newRow("first line goes") << "x\na\nb"
                                     << "a\nb";
    QTest::newRow("first line comes") << "a\nb"
                                      << "x\na\nb";
    QTest::newRow("all new, longer") << "a"
                                     << "x\ny\nz";
    QTest::newRow("all new, shorter") << "x\ny\nz"
                                      << "a";
    QTest::newRow("to empty") << "x\ny"
                              << "";
    // An empty text still counts as one empty line, so this goes from one line to three, the
    // middle one empty.
    QTest::newRow("from empty") << ""
                                << "x\n\ny";
    // Three empty lines become two. Compared from the top or from the bottom, both lines of the
    // new text match, so lines counted as shared from one end must not be counted again from the
    // other.
    QTest::newRow("empty lines") << "\n\n"
                                 << "\n";
}

// Whatever was there before, the widget ends with exactly the new text, with
// nothing left to undo and the caret at the start, as after setPlainText.
void FieldsTest::memoRewritesOnlyWhatChanged()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    FormMemo model("Memo");
    Memo memo(model);
    // Takes its text by value, because replace() changes the string in place and the rows are
    // compared again later.
    auto crLf
        = [](QString text) { return text.replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString(); };
    model.setText(crLf(before));
    // Reading the text also makes sure that the first one is in the widget. Without this the two
    // writes could be merged, and there would be no old text to rewrite.
    QCOMPARE(memo.text(), QString::fromStdString(crLf(before)));
    // Moves the caret away from the start, so that finding it at 0 afterwards is the work of the
    // second write.
    memo.moveCursor(QTextCursor::End);
    model.setText(crLf(after));
    QCOMPARE(memo.text(), QString::fromStdString(crLf(after)));
    QCOMPARE(memo.toPlainText(), after);
    // Otherwise the user's undo could bring back an earlier report that no longer fits the fields.
    QVERIFY(!memo.document()->isUndoAvailable());
    QCOMPARE(memo.textCursor().position(), 0);
    QCOMPARE(model.text(), crLf(after));
}

void FieldsTest::memoSelectsAllForCopy()
{
    FormMemo model("Memo");
    Memo memo(model);
    model.setText("riga 1\r\nriga 2");
    // Called through the model with no events handled in between, so a write still waiting to be
    // shown has to be brought in before the selection is made.
    model.selectAll(); // right after the write: the new text is what gets selected
    const QTextCursor selection = memo.textCursor();
    QCOMPARE(selection.selectionStart(), 0);
    // Measured in the widget's own text, where each line break is one character: 13 here, though
    // the model's text has 14.
    QCOMPARE(selection.selectionEnd(), memo.toPlainText().length());
    QCOMPARE(memo.toPlainText(), QStringLiteral("riga 1\nriga 2"));
}

void FieldsTest::memoEnterBreaksLineTabLeaves()
{
    FormMemo memoModel("Memo");
    FormEdit afterModel("after");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* memo = new Memo(memoModel);
    auto* after = new Edit(afterModel);
    layout->addWidget(memo);
    layout->addWidget(after);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    memoModel.setText("a");
    memoModel.enter();
    QTRY_VERIFY(memo->hasFocus());
    // A program write leaves the caret at the start, where the new line would go in before the
    // "a".
    memo->moveCursor(QTextCursor::End);

    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_B);
    // The single Return is handed on as CR LF, the same line ending the program's own reports use.
    QCOMPARE(memo->text(), QStringLiteral("a\r\nb"));
    QCOMPARE(memoModel.text(), std::string("a\r\nb")); // the user's edit reaches the form
    QTest::keyClick(memo, Qt::Key_Tab);
    QTRY_VERIFY(after->hasFocus());
    // Tab only moved the focus: no tab character was left in the report.
    QCOMPARE(memo->text(), QStringLiteral("a\r\nb"));
}

void FieldsTest::fieldPastesByShiftInsertAndMenuWithinItsLimit()
{
    FormEdit model("Edit");
    model.setMaxLength(4);
    Edit edit(model);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // 1,048,576 characters against a limit of 4: the paste must cut a very long text, not refuse
    // it.
    QGuiApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('7')));
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(model.text(), std::string("7777"));

    // Makes room again; with "7777" still there the next paste would add nothing.
    model.setText({});
    QGuiApplication::clipboard()->setText(QStringLiteral("1a2"));
    pasteByMenu(edit, QPoint(5, 5));
    QCOMPARE(model.text(), std::string("1a2")); // a paste is not filtered like typing
}

// A paste reads the clipboard's text once and inserts it; the user cannot
// make the report longer than its limit, though the program may.
void FieldsTest::memoPastesTheClipboardsTextWithinItsLimit()
{
    constexpr qsizetype limit = 3000;
    FormMemo model("Memo");
    model.setMaxLength(limit);
    Memo memo(model);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    model.setText("riga");
    memo.enter();
    memo.moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral(" 1\r\n2"));
    QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(model.text(), std::string("riga 1\r\n2"));
    // The caret stands behind the first paste, so the second goes on from there. Both keys must
    // behave alike.
    QTest::keyClick(&memo, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(model.text(), std::string("riga 1\r\n2 1\r\n2"));

    // A megabyte in one line: cut to what fits.
    QGuiApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('7')));
    QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
    // The limit counts a line break as one character. The report held 12, so 2988 of the sevens
    // went in to make 3000.
    QCOMPARE(memo.toPlainText().size(), limit);
    // Full: neither a letter nor a line break may go in.
    QTest::keyClicks(&memo, QStringLiteral("x"));
    QTest::keyClick(&memo, Qt::Key_Return);
    QCOMPARE(memo.toPlainText().size(), limit);
    // One character less leaves exactly one place, which the "x" takes.
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QTest::keyClicks(&memo, QStringLiteral("x"));
    QVERIFY(memo.toPlainText().endsWith(QLatin1Char('x')));
    QCOMPARE(memo.toPlainText().size(), limit);

    // An emoji is two UTF-16 units: with one unit of room it goes nowhere, typed,
    // pasted or composed, and a cut never leaves half of it.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Leaves one place free for the three attempts below, each of which needs at least two.
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, emoji); // one key, as the keyboard sends it
    QApplication::sendEvent(&memo, &typed);
    QCOMPARE(memo.toPlainText().size(), limit - 1);
    QGuiApplication::clipboard()->setText(emoji + emoji);
    QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo.toPlainText().size(), limit - 1);
    // Text from an input method comes as an event of its own and not as a key press, so the limit
    // has to hold on this path as well.
    QInputMethodEvent composed;
    composed.setCommitString(emoji);
    QApplication::sendEvent(&memo, &composed);
    QCOMPARE(memo.toPlainText().size(), limit - 1);
    // The place was free all along: a single unit still fits, so the emoji was refused for its
    // size and not because the report was full.
    QTest::keyClicks(&memo, QStringLiteral("x"));
    QCOMPARE(memo.toPlainText().size(), limit);

    // Replacing a selection frees its room.
    memo.selectAll();
    // The report is full, but all of it is selected: the room is reckoned without the text about
    // to be replaced.
    QGuiApplication::clipboard()->setText(QStringLiteral("breve"));
    QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(model.text(), std::string("breve"));

    // The program's own text is not bound by the limit.
    const std::string longer(limit + 10, 'r');
    // 3010 characters, 10 over the limit, and all of them must be shown.
    model.setText(longer);
    QCOMPARE(memo.text(), QString::fromStdString(longer));
}

void FieldsTest::memoContextMenuPastesTheSameWay()
{
    FormMemo model("Memo");
    Memo memo(model);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    QGuiApplication::clipboard()->setText(QStringLiteral("incollato"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), memo.mapToGlobal(QPoint(5, 5)));
    // Sent to the viewport, the part of a scrolling text widget that receives its mouse and menu
    // events. A line edit has none, so pasteByMenu sends to the field itself.
    QApplication::sendEvent(memo.viewport(), &menuEvent);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    QAction* paste = nullptr;
    // Found by its object name, which stays the same whatever the language of the label.
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("edit-paste"))
            paste = action;
    // Stops the test here if the menu has no such action, before the pointer is used.
    QVERIFY(paste);
    paste->trigger();
    menu->close();
    QCOMPARE(model.text(), std::string("incollato"));
}

QTEST_MAIN(FieldsTest)
#include "FieldsTest.moc"
