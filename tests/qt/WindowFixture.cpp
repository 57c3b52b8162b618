/*
 * Sets up a window for one test and puts the process-wide settings back afterwards. The
 * constructor prepares fonts, locale, decimal symbol, calculator state and the message box
 * recorder before it creates the window, then looks up the widgets by object name. The destructor
 * takes the window down first and the settings after it. Because these settings are shared by the
 * whole process, two fixtures should not be alive at once.
 */
#include "WindowFixture.h"

#include "qt/Fonts.h"
#include "qt/Regional.h"

#include <QLocale>
#include <QTest>

namespace {

// Searches the whole tree below `in` for an object with both this name and this type. A miss ends
// the run through qFatal, so tests can use the pointers without null checks.
template <typename T> T* find(QObject* in, const char* name)
{
    auto* found = in->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s in the window", name);
    return found;
}

} // namespace

WindowFixture::WindowFixture(const char* locale)
{
    using namespace dovrina::qt;
    loadWindowFonts();
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    refreshDecimalSymbol();
    resetCalculatorState();
    // The recorder captures `this`, so it must be uninstalled before the fixture is gone; the
    // function it replaces is kept for that.
    m_previousBox = setMessageBoxFunction(
        [this](const QString& text, const QString& caption, MessageIcon icon, QWidget* owner) {
            boxes.append({ text, caption, icon, owner });
        });
    m_window = std::make_unique<Window>();

    Window* w = m_window.get();
    Widgets& g = m_widgets;
    // Designated initializers must follow the order of the members in Widgets, and a member left
    // out would be null.
    g = {
        .Edit1 = find<Edit>(w, "Edit1"),
        .Edit2 = find<Edit>(w, "Edit2"),
        .Edit3 = find<Edit>(w, "Edit3"),
        .Edit4 = find<Edit>(w, "Edit4"),
        .Edit5 = find<Edit>(w, "Edit5"),
        .Edit6 = find<Edit>(w, "Edit6"),
        .Label1 = find<Label>(w, "Label1"),
        .Label2 = find<Label>(w, "Label2"),
        .Label3 = find<Label>(w, "Label3"),
        .Label4 = find<Label>(w, "Label4"),
        .Label5 = find<Label>(w, "Label5"),
        .Label8 = find<Label>(w, "Label8"),
        .GroupBox1 = find<GroupBox>(w, "GroupBox1"),
        .RadioButton1 = find<RadioButton>(w, "RadioButton1"),
        .RadioButton2 = find<RadioButton>(w, "RadioButton2"),
        .CheckBox1 = find<CheckBox>(w, "CheckBox1"),
        .CheckBox2 = find<CheckBox>(w, "CheckBox2"),
        .CheckBox3 = find<CheckBox>(w, "CheckBox3"),
        .CheckBox4 = find<CheckBox>(w, "CheckBox4"),
        .Button1 = find<Button>(w, "Button1"),
        .Button2 = find<Button>(w, "Button2"),
        .Button3 = find<Button>(w, "Button3"),
        .Button4 = find<Button>(w, "Button4"),
        .Memo1 = find<Memo>(w, "Memo1"),
        .scale = find<RiskScale>(w, "RiskScale"),
        .Shape4 = find<Shape>(w, "Shape4"),
        .Label6 = find<ScaleText>(w, "Label6"),
        .Label7 = find<ScaleText>(w, "Label7"),
        .opzioni1 = find<QMenu>(w, "opzioni1"),
        .strumenti1 = find<QMenu>(w, "strumenti1"),
        .info1 = find<QMenu>(w, "info1"),
        .azzera1 = find<QAction>(w, "azzera1"),
        .calcola1 = find<QAction>(w, "calcola1"),
        .copia1 = find<QAction>(w, "copia1"),
        .Esci1 = find<QAction>(w, "Esci1"),
        .obiettivi1 = find<QAction>(w, "obiettivi1"),
        .cuore1 = find<QAction>(w, "cuore1"),
        .Dovrina1 = find<QAction>(w, "Dovrina1"),
        .client = find<QWidget>(w, "client"),
    };
}

WindowFixture::~WindowFixture()
{
    // The window goes while the recorder is still installed, so a box raised during its
    // destruction would still land in `boxes`.
    m_window.reset();
    dovrina::qt::setMessageBoxFunction(m_previousBox);
    QLocale::setDefault(QLocale::c());
    dovrina::qt::refreshDecimalSymbol();
}

bool WindowFixture::showAndActivate()
{
    m_window->show();
    m_window->activateWindow();
    // False when the window is not active before the wait times out, so callers check the result.
    return QTest::qWaitForWindowActive(m_window.get());
}

void WindowFixture::useRealBoxes()
{
    dovrina::qt::setMessageBoxFunction(m_previousBox);
}

// The separator goes only between lines: "a" and "b" give "a\r\nb", with no line end after the
// last one.
QString report(std::initializer_list<QString> lines)
{
    QStringList list(lines);
    return list.join(QStringLiteral("\r\n"));
}
