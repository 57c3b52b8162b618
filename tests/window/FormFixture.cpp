/*
 * Builds and tears down the window that the tests drive. Construction sets the locale, resets the
 * calculator state and installs the box recorder before the form exists, so the form starts from
 * known values. Destruction removes the form first, then puts back the earlier box function and
 * the C locale.
 */
#include "FormFixture.h"

#include "controls/Fonts.h"
#include "controls/Regional.h"

#include <QLocale>
#include <QTest>

FormFixture::FormFixture(const char* locale)
{
    dovrina::controls::loadWindowFonts();
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    dovrina::controls::refreshDecimalSymbol();
    resetCalculatorState();
    // The recorder captures this, so it must not stay installed once the fixture is gone. Where
    // two fixtures overlap, the inner one hands back the outer one's recorder.
    m_previousBox = dovrina::controls::setMessageBoxFunction(
        [this](const QString& text, const QString& caption, dovrina::controls::MessageIcon icon) {
            boxes.append({ text, caption, icon });
        });
    m_form = std::make_unique<TForm1>();
    Form1 = m_form.get();
}

FormFixture::~FormFixture()
{
    Form1 = nullptr;
    m_form.reset();
    dovrina::controls::setMessageBoxFunction(m_previousBox);
    QLocale::setDefault(QLocale::c());
    dovrina::controls::refreshDecimalSymbol();
}

bool FormFixture::showAndActivate()
{
    m_form->show();
    m_form->activateWindow();
    return QTest::qWaitForWindowActive(m_form.get());
}

void FormFixture::useRealBoxes()
{
    dovrina::controls::setMessageBoxFunction(m_previousBox);
}

// Puts CR LF between lines and none at the end; an empty list gives an empty string.
QString report(std::initializer_list<QString> lines)
{
    QStringList list(lines);
    return list.join(QStringLiteral("\r\n"));
}
