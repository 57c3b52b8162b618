// The application object, the program's message boxes and the regional
// decimal symbol. Runs under our Application, so notify() is the real one.
#include "qt/Application.h"
#include "qt/MessageBox.h"
#include "qt/Regional.h"

#include <QAbstractButton>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace dovrina::qt;

namespace {

struct Shown {
    QString text;
    QString caption;
    MessageIcon icon;
};

// Installs a recorder in place of the real box for the life of the object.
struct MessageRecorder {
    QList<Shown> shown;
    MessageBoxFunction previous;

    MessageRecorder()
    {
        previous = setMessageBoxFunction(
            [this](const QString& text, const QString& caption, MessageIcon icon, QWidget*) {
                shown << Shown { text, caption, icon };
            });
    }
    ~MessageRecorder() { setMessageBoxFunction(previous); }
};

// An object whose event handler fails the way a bug in a handler would.
// Not a widget: an exception that crosses QApplication's widget event
// delivery skips Qt's own clean-up there (Qt Widgets is built without
// exception support), which the leak checker would report.
class FailingObject : public QObject
{
public:
    static constexpr QEvent::Type failWithError = QEvent::User;
    static constexpr QEvent::Type failWithOther = QEvent::Type(QEvent::User + 1);
    static constexpr QEvent::Type work = QEvent::Type(QEvent::User + 2);
    int handled = 0;

    bool event(QEvent* e) override
    {
        if (e->type() == failWithError)
            throw std::runtime_error("guasto nel gestore");
        if (e->type() == failWithOther)
            throw 42;
        if (e->type() == work) {
            ++handled;
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxFunctionIsReplaceable();
    void errorInHandlerBecomesErrorBox();
    void realBoxShowsPlainTextAndOkOnly_data();
    void realBoxShowsPlainTextAndOkOnly();
    void decimalSymbolIsReadAgainOnRefresh();
};

void ApplicationTest::messageBoxFunctionIsReplaceable()
{
    QList<Shown> first;
    QList<Shown> second;
    const MessageBoxFunction real
        = setMessageBoxFunction([&](const QString& text, const QString& caption, MessageIcon icon, QWidget*) {
              first << Shown { text, caption, icon };
          });
    showMessage(QStringLiteral("età non valida"), QStringLiteral("Errore in fase input"));

    const MessageBoxFunction replaced
        = setMessageBoxFunction([&](const QString& text, const QString& caption, MessageIcon icon, QWidget*) {
              second << Shown { text, caption, icon };
          });
    showMessage(QStringLiteral("x"), QStringLiteral("y"), MessageIcon::Error);
    replaced(QStringLiteral("z"), QStringLiteral("w"), MessageIcon::None,
        nullptr); // the one handed back is the first recorder
    setMessageBoxFunction(real);

    QCOMPARE(first.size(), 2);
    QCOMPARE(first[0].text, QStringLiteral("età non valida"));
    QCOMPARE(first[0].caption, QStringLiteral("Errore in fase input"));
    QCOMPARE(first[0].icon, MessageIcon::None);
    QCOMPARE(first[1].text, QStringLiteral("z"));
    QCOMPARE(second.size(), 1);
    QCOMPARE(second[0].icon, MessageIcon::Error);
}

void ApplicationTest::errorInHandlerBecomesErrorBox()
{
    MessageRecorder boxes;
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Dovrina prova"));
    FailingObject object;

    QEvent fail(FailingObject::failWithError);
    QVERIFY(!QCoreApplication::sendEvent(&object, &fail));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QStringLiteral("guasto nel gestore"));
    QCOMPARE(boxes.shown[0].caption, QStringLiteral("Dovrina prova"));
    QCOMPARE(boxes.shown[0].icon, MessageIcon::Error);

    // Something that is not a std::exception is caught too.
    QEvent other(FailingObject::failWithOther);
    QVERIFY(!QCoreApplication::sendEvent(&object, &other));
    QCOMPARE(boxes.shown.size(), 2);
    QVERIFY(!boxes.shown[1].text.isEmpty());
    QCOMPARE(boxes.shown[1].icon, MessageIcon::Error);

    // From inside the event loop, and the program goes on with the next event.
    QCoreApplication::postEvent(&object, new QEvent(FailingObject::failWithError));
    QCoreApplication::postEvent(&object, new QEvent(FailingObject::work));
    QTRY_COMPARE(object.handled, 1);
    QCOMPARE(boxes.shown.size(), 3);
}

void ApplicationTest::realBoxShowsPlainTextAndOkOnly_data()
{
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<int>("expectedIcon");
    QTest::newRow("notice") << MessageIcon::None << int(QMessageBox::NoIcon);
    QTest::newRow("error") << MessageIcon::Error << int(QMessageBox::Critical);
}

void ApplicationTest::realBoxShowsPlainTextAndOkOnly()
{
    QFETCH(MessageIcon, icon);
    QFETCH(int, expectedIcon);

    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    struct Seen {
        bool found = false;
        QString title;
        QString text;
        int textFormat = -1;
        int icon = -1;
        int buttons = 0;
        bool okIconNull = false;
        QWidget* parent = nullptr;
    } seen;
    // Reads the open box and closes it with OK; polls until the box is up.
    QTimer inspector;
    connect(&inspector, &QTimer::timeout, &window, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        inspector.stop();
        seen.found = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.textFormat = box->textFormat();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.okIconNull = ok && ok->icon().isNull();
        seen.parent = box->parentWidget();
        if (ok)
            ok->click();
        else
            box->reject();
    });
    inspector.start(10);

    const QString text = QStringLiteral("L'autore declina <b>qualsiasi</b> responsabilità.\r\nSeconda riga");
    showMessage(text, QStringLiteral("Dovrina 1.1 - Avviso"), icon);

    QVERIFY(seen.found);
    QCOMPARE(seen.title, QStringLiteral("Dovrina 1.1 - Avviso"));
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.textFormat, int(Qt::PlainText));
    QCOMPARE(seen.icon, expectedIcon);
    QCOMPARE(seen.buttons, int(QMessageBox::Ok));
    QVERIFY(seen.okIconNull);
    QCOMPARE(seen.parent, &window);
    QTRY_VERIFY(window.isActiveWindow());
}

void ApplicationTest::decimalSymbolIsReadAgainOnRefresh()
{
    QLocale::setDefault(QLocale::c());
    refreshDecimalSymbol();
    QCOMPARE(decimalSymbol(), std::string("."));

    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QCOMPARE(decimalSymbol(), std::string(".")); // read once, until told
    refreshDecimalSymbol();
    QCOMPARE(decimalSymbol(), std::string(","));

    QLocale::setDefault(QLocale::c());
    refreshDecimalSymbol();
    QCOMPARE(decimalSymbol(), std::string("."));
}

// QTEST_MAIN would make a plain QApplication; the error handling under test
// lives in ours.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
