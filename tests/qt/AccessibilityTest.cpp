// What a screen reader is told: a value label's value with its unit as its
// name, the same as part of its field's description, and the risk scale as a
// chart whose description follows the marker. (Change events need a live
// accessibility bus: the end-to-end test.)
#include "qt/Edit.h"
#include "qt/Label.h"
#include "qt/RiskScale.h"

#include <QAccessible>
#include <QTest>

using namespace dovrina::qt;
namespace form = dovrina::form;

namespace {

QString described(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

QString named(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void valueLabelIsReadWithItsValue()
    {
        form::Edit fieldModel("Edit3");
        form::Label labelModel("Label3");
        QWidget window;
        auto* field = new Edit(fieldModel, &window);
        auto* label = new Label(labelModel, &window);
        label->setAutoSize(true);
        label->setAccessibleDescription(QStringLiteral("colesterolo totale in mmol/L"));
        label->setValueOf(field, QStringLiteral("colesterolo totale in mg/dl"), QStringLiteral("mmol/L"));
        QCOMPARE(described(field), QStringLiteral("colesterolo totale in mg/dl"));
        QCOMPARE(named(label), QString());

        labelModel.setCaption("5,69");
        QCOMPARE(named(label), QStringLiteral("5,69 mmol/L"));
        QCOMPARE(described(label), QStringLiteral("colesterolo totale in mmol/L"));
        QCOMPARE(described(field), QStringLiteral("colesterolo totale in mg/dl; 5,69 mmol/L"));
        labelModel.setCaption({});
        QCOMPARE(named(label), QString());
        QCOMPARE(described(field), QStringLiteral("colesterolo totale in mg/dl"));

        // The label outliving its field must not touch it.
        delete field;
        labelModel.setCaption("1.16");
        QCOMPARE(label->caption(), QStringLiteral("1.16"));
        QCOMPARE(named(label), QStringLiteral("1.16 mmol/L"));
    }

    void riskScaleIsAChartDescribedByItsRiskText()
    {
        form::Shape marker("Shape4"); // outlives the widgets that show it
        QWidget window;
        auto* scale = new RiskScale(QRect(0, 232, 433, 49), &window);
        scale->setAccessibleName(QStringLiteral("stima del rischio di eventi cardiovascolari a 10 anni"));
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(scale);
        QVERIFY(chart);
        QCOMPARE(chart->role(), QAccessible::Chart);
        QCOMPARE(chart->text(QAccessible::Name),
            QStringLiteral("stima del rischio di eventi cardiovascolari a 10 anni"));

        // The marker's description, set by the form with its place, is the chart's.
        scale->addMarker(QStringLiteral("Shape4"), QRect(8, 232, 17, 49), Qt::darkBlue)->bind(marker);
        marker.setDescription("rischio a 10 anni: 23.41 %");
        QCOMPARE(chart->text(QAccessible::Description), QStringLiteral("rischio a 10 anni: 23.41 %"));
        QCOMPARE(scale->riskText(), QStringLiteral("rischio a 10 anni: 23.41 %"));

        // A widget that is not the scale keeps its own role.
        QWidget plain(&window);
        QCOMPARE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Client);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
