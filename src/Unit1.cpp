/*
 * Turns the window's fields, radio buttons and boxes into a text report, a marker position and SI
 * captions. A change in a field stores its value in a module-level variable and, if the value is
 * usable, runs calcola, which tests the inputs, estimates the risk and leaves the advice to
 * criteri. The lipid handlers run calcola_ldl first, whose write to Edit6 can start the same chain
 * inside it. Button1Click is the strict path: it rereads the inputs and stops at the first one out
 * of range. FormCreate has to run before a report is made, since it sets the line break.
 */
#include "Unit1.h"

#include "ads_sendkeys.h"

#include "controls/MessageBox.h"
#include "controls/Regional.h"
#include "core/Advice.h"
#include "core/NumberReader.h"
#include "core/PatternText.h"
#include "core/PlainText.h"
#include "core/RiskModel.h"
#include "core/Units.h"

#include <QEvent>
#include <QStringList>

using dovrina::controls::showMessage;
using namespace dovrina::core;

namespace {

QString fromCore(const std::string& text)
{
    return QString::fromStdString(text);
}

// Reads with the decimal symbol in force at the call, the same one calcola_ldl writes Edit6 with,
// so an estimate survives the trip through the field.
double number(const QString& text)
{
    return readNumber(text.toStdString(), dovrina::controls::decimalSymbol());
}

// Takes long double so that a toSi result is rounded once, from extended precision. The pattern
// drops needless zeros: with a point as symbol, 12.30 gives "12.3", 0.5 gives ".5", and a value
// that rounds to 0 gives empty text.
QString twoDecimals(long double value)
{
    return fromCore(patternText(value, Pattern::TwoDecimals, dovrina::controls::decimalSymbol()));
}

QString oneDecimal(long double value)
{
    return fromCore(patternText(value, Pattern::OneDecimal, dovrina::controls::decimalSymbol()));
}

QString lineBreak()
{
    return fromCore(acapo);
}

const QString kInputErrorCaption = QStringLiteral("Errore in fase input");

} // namespace

// ---- Risk estimate and report ----------------------------------------------

void TForm1::calcola()
{
    // Counted before the input test, so runs that end in an empty report count too.
    ++calcolaRuns;
    if (!passesInputTest(eta, sistolica, colesterolo, hdl, trigliceridi)) {
        // Only the report is emptied: rischio10 and the marker keep the values of the last
        // accepted run.
        Memo1->setText(QString());
        return;
    }
    // The values are matched by position, and swapping two of the flags would still compile.
    // Triglycerides count in the input test above but not in the estimate.
    const RiskEstimate risk = estimateRisk({ eta, sistolica, colesterolo, hdl, maschio, fumo, diabete, ivs });
    rischio10 = risk.p10;

    // The Friedewald estimate reaches ldl only through the text calcola_ldl
    // wrote into the field, so the report shows what the field shows.
    ldl = number(Edit6->text());
    // Recomputed on every report so that one patient's typed LDL never hides
    // the LDL line or the warning of a later one.
    ldl_immesso = !ldl_stimabile && ldl > 0;

    // This write replaces the previous report; the later ones append to it, so their order is the
    // order of the lines.
    Memo1->setText(QStringLiteral("Stima rischio CV a 5  anni : ") + twoDecimals(risk.p5));
    Memo1->setText(
        Memo1->text() + lineBreak() + QStringLiteral("Stima rischio CV a 10 anni: ") + twoDecimals(risk.p10));
    // Printed only for a positive LDL while the estimate applies. With triglycerides 450 and 130
    // typed in Edit6, ldl_stimabile is false, ldl_immesso becomes true and the line is left out;
    // with triglycerides 150 it is printed.
    if (!ldl_immesso && ldl > 0)
        Memo1->setText(Memo1->text() + lineBreak() + QStringLiteral("stima valore colesterolo LDL : ")
            + oneDecimal(ldl));

    Shape4->setLeft(markerLeft(rischio10));
    Shape4->scale()->setRiskText(
        QStringLiteral("rischio a 10 anni: ") + twoDecimals(risk.p10) + QStringLiteral(" %"));
    // Has to come last: it appends to the report and reads the rischio10, ldl and ldl_immesso set
    // above.
    criteri();
}

void TForm1::criteri()
{
    // Appended even when empty: a report without advice ends with an empty line.
    Memo1->setText(
        Memo1->text() + lineBreak() + fromCore(adviceText(rischio10, colesterolo, ldl, card_isch, acapo)));
    // Can apply only when there is neither an estimate nor a typed LDL.
    if (ldlWarningApplies(ldl_stimabile, ldl_immesso))
        Memo1->setText(Memo1->text() + lineBreak() + fromCore(std::string(kLdlWarning)));
}

// ---- LDL field estimate ----------------------------------------------------

void TForm1::calcola_ldl()
{
    // Until all three lipids are positive there is nothing to estimate from, and Edit6 keeps its
    // text.
    if (colesterolo <= 0 || hdl <= 0 || trigliceridi <= 0)
        return;
    // For cholesterol 200, HDL 50 and triglycerides 150 the Friedewald formula gives 200 - 50 -
    // 150 / 5 = 120. A result of 0 or less, or triglycerides too high for the formula, shows as
    // "nd", which also replaces an LDL typed earlier; a typed LDL therefore has to be entered
    // after the other lipids.
    ldl = friedewaldApplies(trigliceridi) ? friedewald(colesterolo, hdl, trigliceridi) : 0;
    const QString text
        = ldl > 0 ? fromCore(plainText(ldl, dovrina::controls::decimalSymbol())) : QStringLiteral("nd");
    Edit6->setText(text); // may run Edit6Change, and calcola inside it
    // Read after the write: Edit6Change may have changed ldl.
    Label8->setCaption(oneDecimal(toSi(ldl, kCholesterolMmolPerMgDl)));
}

// ---- Live recalculation ----------------------------------------------------

void TForm1::Edit1Change(QObject*)
{
    eta = number(Edit1->text());
    // Wider than the 32 to 72 of Button1Click, because ages arrive digit by digit: typing 45
    // passes through 4. Above 72 the value is stored but the report is left as it stands.
    if (eta > 0 && eta <= 72)
        calcola();
}

void TForm1::Edit2Change(QObject*)
{
    sistolica = number(Edit2->text());
    if (sistolica > 0) {
        Label2->setCaption(twoDecimals(toSi(sistolica, kKPaPerMmHg)));
        calcola();
    } else {
        // The unusable value stays stored and calcola is not run, so the old report remains until
        // something else recalculates.
        Label2->setCaption(QString());
    }
}

void TForm1::Edit3Change(QObject*)
{
    colesterolo = number(Edit3->text());
    if (colesterolo > 0) {
        Label3->setCaption(twoDecimals(toSi(colesterolo, kCholesterolMmolPerMgDl)));
        // Before calcola, which takes the LDL from the text of Edit6. If this write changes Edit6
        // to a positive value, calcola runs twice: once inside Edit6Change and once below.
        calcola_ldl();
        calcola();
    } else {
        Label3->setCaption(QString());
    }
}

void TForm1::Edit4Change(QObject*)
{
    hdl = number(Edit4->text());
    if (hdl > 0) {
        Label4->setCaption(twoDecimals(toSi(hdl, kCholesterolMmolPerMgDl)));
        calcola_ldl();
        calcola();
    } else {
        Label4->setCaption(QString());
    }
}

void TForm1::Edit5Change(QObject*)
{
    trigliceridi = number(Edit5->text());
    if (trigliceridi > 0) {
        Label5->setCaption(twoDecimals(toSi(trigliceridi, kTriglyceridesMmolPerMgDl)));
        // Set before the two calls below, since calcola decides from it whether the LDL counts as
        // estimated or typed, and Edit6Change does not run when the text of Edit6 stays the same.
        ldl_stimabile = friedewaldApplies(trigliceridi);
        calcola_ldl();
        calcola();
    } else {
        Label5->setCaption(QString());
    }
}

void TForm1::Edit6Change(QObject*)
{
    ldl = number(Edit6->text());
    if (ldl > 0) {
        // Two decimals for a typed value; when the write came from calcola_ldl, that method then
        // replaces the caption with one decimal.
        Label8->setCaption(twoDecimals(toSi(ldl, kCholesterolMmolPerMgDl)));
        ldl_stimabile = friedewaldApplies(trigliceridi);
        calcola();
    } else {
        Label8->setCaption(QString());
    }
}

void TForm1::CheckBox1Click(QObject*)
{
    fumo = CheckBox1->isChecked();
    calcola();
}

void TForm1::CheckBox2Click(QObject*)
{
    diabete = CheckBox2->isChecked();
    calcola();
}

void TForm1::CheckBox3Click(QObject*)
{
    ivs = CheckBox3->isChecked();
    calcola();
}

void TForm1::CheckBox4Click(QObject*)
{
    card_isch = CheckBox4->isChecked();
    calcola();
}

void TForm1::RadioButton1Click(QObject*)
{
    maschio = RadioButton1->isChecked();
    calcola();
}

void TForm1::RadioButton2Click(QObject*)
{
    // Same flag as RadioButton1Click, inverted: this button checked means maschio is false.
    maschio = !RadioButton2->isChecked();
    calcola();
}

// ---- Explicit calculation --------------------------------------------------

void TForm1::Button1Click(QObject*)
{
    // Each value is stored before it is checked; a rejected one stays stored.
    auto reject = [](const QString& message, dovrina::controls::Edit* field) {
        showMessage(message, kInputErrorCaption);
        field->enter();
    };

    eta = number(Edit1->text());
    // The ranges are written as negated conditions so that a NaN, which fails every comparison, is
    // rejected as well.
    if (!(eta >= 32 && eta <= 72))
        return reject(QStringLiteral("valore età non indicato o fuori range: 32 - 72"), Edit1);

    sistolica = number(Edit2->text());
    if (!(sistolica > 0 && sistolica <= 300))
        return reject(QStringLiteral("valore sistolica non indicato o anomalo"), Edit2);
    Label2->setCaption(twoDecimals(toSi(sistolica, kKPaPerMmHg)));

    colesterolo = number(Edit3->text());
    if (!(colesterolo > 0 && colesterolo <= 500))
        return reject(QStringLiteral("valore colesterolo non indicato o anomalo"), Edit3);
    Label3->setCaption(twoDecimals(toSi(colesterolo, kCholesterolMmolPerMgDl)));

    hdl = number(Edit4->text());
    // The upper limit is the cholesterol just accepted, so this check has to follow that one: with
    // cholesterol 200, an HDL of 201 is rejected.
    if (!(hdl > 0 && hdl <= colesterolo))
        return reject(QStringLiteral("valore HDL non indicato o anomalo"), Edit4);
    Label4->setCaption(twoDecimals(toSi(hdl, kCholesterolMmolPerMgDl)));

    trigliceridi = number(Edit5->text());
    if (!(trigliceridi > 0 && trigliceridi <= 1200))
        return reject(QStringLiteral("valore trigliceridi non indicato o anomalo"), Edit5);
    Label5->setCaption(twoDecimals(toSi(trigliceridi, kTriglyceridesMmolPerMgDl)));

    // The flags are taken afresh from the controls, so the report does not depend on which
    // handlers ran before. Edit6 is not rewritten here, which lets a typed LDL stand.
    ldl_stimabile = friedewaldApplies(trigliceridi);
    maschio = RadioButton1->isChecked();
    fumo = CheckBox1->isChecked();
    diabete = CheckBox2->isChecked();
    ivs = CheckBox3->isChecked();
    card_isch = CheckBox4->isChecked();
    calcola();
    Memo1->enter();
}

void TForm1::calcola1Click(QObject*)
{
    // Goes through the button, so that menu and button share one path.
    Button1->press();
}

// ---- Commands --------------------------------------------------------------

void TForm1::Button2Click(QObject*)
{
    // Each write runs its control's handler when it changes something; the
    // order matters ("card. isch." and the LDL flags are left alone).
    Edit1->setText(QString());
    Edit2->setText(QString());
    Edit3->setText(QString());
    Edit4->setText(QString());
    Edit5->setText(QString());
    Edit6->setText(QString());
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    CheckBox3->setChecked(false);
    // After the boxes, because clearing a ticked one runs calcola, which writes to the report.
    Memo1->setText(QString());
    RadioButton1->setChecked(true);
    Edit1->enter();
}

void TForm1::azzera1Click(QObject*)
{
    Button2->press();
}

void TForm1::Button3Click(QObject*)
{
    Memo1->copyAllToClipboard();
}

void TForm1::copia1Click(QObject*)
{
    Memo1->copyAllToClipboard();
}

void TForm1::Button4Click(QObject*)
{
    close();
}

void TForm1::Esci1Click(QObject*)
{
    close();
}

void TForm1::Dovrina1Click(QObject*)
{
    // The notice's lines; an empty entry is an empty line.
    const QStringList lines {
        QStringLiteral("Questo programma è destinato solo ed esclusivamente a personale medico qualificato."),
        QString(),
        QStringLiteral(
            "Il calcolo del rischio cardiovascolare si uniforma ai criteri dello studio Framingham."),
        QStringLiteral(
            "La valutazione colesterolo LDL viene effettuata con la formula di Friedewald, quando il valore"),
        QStringLiteral(
            "dei trigliceridi è inferiore a 400, diversamente il dato può essere immesso direttamente."),
        QString(),
        QStringLiteral("Il responso deve essere valutato con attenzione dal medico utente prima di ogni "
                       "applicazione clinica."),
        QString(),
        QStringLiteral("L'autore declina qualsiasi responsabilità per problemi derivanti dall'uso del "
                       "presente software."),
    };
    showMessage(lines.join(lineBreak()), QStringLiteral("Dovrina 1.1 - Avviso"));
}

// ---- Window lifecycle ------------------------------------------------------

void TForm1::FormCreate(QObject*)
{
    // First, because the report's lines and the advice are joined with it.
    acapo = "\r\n";
    RadioButton1->setChecked(true); // runs RadioButton1Click: maschio, then an empty report
}

void TForm1::FormActivate(QObject*)
{
    Edit1->enter();
    Memo1->setText(QString());
}

void TForm1::changeEvent(QEvent* e)
{
    // Qt reports every activation; the form cares only about the first one.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !m_activated) {
        // Set before the call, so that an activation change arriving during FormActivate cannot
        // run it again.
        m_activated = true;
        FormActivate(this);
    }
    if (e->type() == QEvent::LocaleChange)
        dovrina::controls::refreshDecimalSymbol();
    QMainWindow::changeEvent(e);
}

// ---- Keyboard entry --------------------------------------------------------

void TForm1::KeyPressOnlyNumbers(char& Key)
{
    // 8 is Backspace and 13 is Enter, which has to pass here for enterAsTabInField to see it
    // afterwards. Signs pass, but point and comma do not: '7' stays as it is, ',' becomes 0.
    const bool allowed = Key == 8 || Key == 13 || Key == '+' || Key == '-' || (Key >= '0' && Key <= '9');
    if (!allowed)
        Key = 0;
}

namespace {

// Enter in a number field moves on like Tab, and is not typed itself.
void enterAsTabInField(char& Key)
{
    if (Key == 13) {
        SendKeyStroke(VK_TAB); // a failure leaves the focus where it is
        Key = 0;
    }
}

// Enter on a box moves on like Tab; the box itself ignores Enter.
void enterAsTabOnBox(char Key)
{
    if (Key == 13)
        SendKeyStroke(VK_TAB);
}

} // namespace

void TForm1::Edit1KeyPress(QObject*, char& Key)
{
    // The filter comes first and lets Enter through; the second call then turns Enter into Tab and
    // clears it.
    KeyPressOnlyNumbers(Key);
    enterAsTabInField(Key);
}

void TForm1::Edit2KeyPress(QObject*, char& Key)
{
    KeyPressOnlyNumbers(Key);
    enterAsTabInField(Key);
}

void TForm1::Edit3KeyPress(QObject*, char& Key)
{
    KeyPressOnlyNumbers(Key);
    enterAsTabInField(Key);
}

void TForm1::Edit4KeyPress(QObject*, char& Key)
{
    KeyPressOnlyNumbers(Key);
    enterAsTabInField(Key);
}

void TForm1::Edit5KeyPress(QObject*, char& Key)
{
    KeyPressOnlyNumbers(Key);
    enterAsTabInField(Key);
}

void TForm1::RadioButton1KeyPress(QObject*, char& Key)
{
    enterAsTabOnBox(Key);
}
void TForm1::RadioButton2KeyPress(QObject*, char& Key)
{
    enterAsTabOnBox(Key);
}
void TForm1::CheckBox1KeyPress(QObject*, char& Key)
{
    enterAsTabOnBox(Key);
}
void TForm1::CheckBox2KeyPress(QObject*, char& Key)
{
    enterAsTabOnBox(Key);
}
void TForm1::CheckBox3KeyPress(QObject*, char& Key)
{
    enterAsTabOnBox(Key);
}
