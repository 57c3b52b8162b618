// What a screen reader is told: a field's converted value as part of its
// description, and the risk scale as a chart whose description follows the
// marker. (Change events need a live accessibility bus: the end-to-end test.)
#include "controls/Edit.h"
#include "controls/Label.h"
#include "controls/RiskScale.h"

#include <QAccessible>
#include <QTest>

using namespace dovrina::controls;

namespace {

QString described(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void labelCaptionJoinsItsFieldsDescription()
    {
        QWidget window;
        auto* field = new Edit(&window);
        auto* label = new Label(&window);
        label->setAutoSize(true);
        label->setDescribes(field, QStringLiteral("colesterolo totale in mg/dl"), QStringLiteral("mmol/L"));
        QCOMPARE(described(field), QStringLiteral("colesterolo totale in mg/dl"));

        label->setCaption(QStringLiteral("5.69"));
        QCOMPARE(described(field), QStringLiteral("colesterolo totale in mg/dl; 5.69 mmol/L"));
        label->setCaption(QString());
        QCOMPARE(described(field), QStringLiteral("colesterolo totale in mg/dl"));

        // The label outliving its field must not touch it.
        delete field;
        label->setCaption(QStringLiteral("1.16"));
        QCOMPARE(label->caption(), QStringLiteral("1.16"));
    }

    void riskScaleIsAChartDescribedByItsRiskText()
    {
        QWidget window;
        auto* scale = new RiskScale(QRect(0, 232, 433, 49), &window);
        scale->setAccessibleName(QStringLiteral("stima del rischio di eventi cardiovascolari a 10 anni"));
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(scale);
        QVERIFY(chart);
        QCOMPARE(chart->role(), QAccessible::Chart);
        QCOMPARE(chart->text(QAccessible::Name),
            QStringLiteral("stima del rischio di eventi cardiovascolari a 10 anni"));

        scale->setRiskText(QStringLiteral("rischio a 10 anni: 23.41 %"));
        QCOMPARE(chart->text(QAccessible::Description), QStringLiteral("rischio a 10 anni: 23.41 %"));
        QCOMPARE(scale->riskText(), QStringLiteral("rischio a 10 anni: 23.41 %"));

        // A widget that is not the scale keeps its own role.
        QWidget plain(&window);
        QCOMPARE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Client);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
