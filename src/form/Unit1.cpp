/*
 * Turns what the user enters into the shared patient values and rewrites the report from them. A
 * change handler parses its field, stores the number even when it is not usable, refreshes the
 * converted caption and recalculates; the lipid handlers go through calcola_ldl first. calcola
 * reads only the stored values and the text of Edit6, and hands over to criteri for the advice.
 * Button1Click takes the same values in one pass but checks each and stops at the first refusal.
 */
#include "form/Unit1.h"

#include "core/Advice.h"
#include "core/InputChecks.h"
#include "core/NumberReader.h"
#include "core/PatternText.h"
#include "core/PlainText.h"
#include "core/RiskModel.h"
#include "core/Units.h"
#include "form/Layout.h"

#include <array>
#include <string>

using namespace dovrina::core;

namespace {

const std::string kInputErrorCaption = "Errore in fase input";

} // namespace

std::string TForm1::decimalSymbol() const
{
    // Asked anew on each call, so a changed desktop setting counts from the next number read or
    // written.
    return m_desktop.decimalSymbol();
}

double TForm1::number(const std::string& text) const
{
    return readNumber(text, decimalSymbol());
}

std::string TForm1::twoDecimals(long double value) const
{
    // The pattern leaves out a leading zero: 0.91 shows as ",91" where the decimal symbol is a
    // comma.
    return patternText(value, Pattern::TwoDecimals, decimalSymbol());
}

std::string TForm1::oneDecimal(long double value) const
{
    return patternText(value, Pattern::OneDecimal, decimalSymbol());
}

// ---- Risk estimate and report ----------------------------------------------

void TForm1::calcola()
{
    // Counted before the test, so runs that end without a report count too.
    ++calcolaRuns;
    if (!passesInputTest(eta, sistolica, colesterolo, hdl, trigliceridi)) {
        // Only the report is emptied: rischio10, the marker and ldl_immesso keep what the last
        // accepted run gave them.
        Memo1->setText({});
        return;
    }
    // The inputs come from the module-level state, so a handler must store its new value before it
    // calls calcola.
    const RiskEstimate risk = estimateRisk(riskInputs());
    rischio10 = risk.p10;

    // The Friedewald estimate reaches ldl only through the text calcola_ldl
    // wrote into the field, so the report shows what the field shows.
    ldl = number(Edit6->text());
    // Recomputed on every report so that one patient's typed LDL never hides
    // the LDL line or the warning of a later one.
    ldl_immesso = !ldl_stimabile && ldl > 0;

    // This write replaces the old report; the later ones append to it, so their order is the order
    // of the lines.
    Memo1->setText(std::string(kReportFiveYears) + twoDecimals(risk.p5));
    Memo1->setText(Memo1->text() + acapo + std::string(kReportTenYears) + twoDecimals(risk.p10));
    // With triglycerides at 450 and 130 typed as LDL, ldl_stimabile is false and ldl_immesso true,
    // so the line is left out. With triglycerides at 150 the line is printed, whether the field
    // holds the estimate or a typed value.
    if (!ldl_immesso && ldl > 0)
        Memo1->setText(Memo1->text() + acapo + std::string(kReportLdl) + oneDecimal(ldl));

    Shape4->setLeft(markerLeft(rischio10));
    // The marker knows only pixels; a screen reader is told the risk it stands for.
    Shape4->setDescription("rischio a 10 anni: " + twoDecimals(risk.p10) + " %");
    // Comes last because it appends to the report and reads rischio10, ldl and ldl_immesso as set
    // above.
    criteri();
}

void TForm1::criteri()
{
    // Appended even when empty: a report without advice ends with an empty line.
    Memo1->setText(Memo1->text() + acapo + adviceText(rischio10, colesterolo, ldl, card_isch, acapo));
    if (ldlWarningApplies(ldl_stimabile, ldl_immesso))
        Memo1->setText(Memo1->text() + acapo + std::string(kLdlWarning));
}

// ---- LDL field estimate ----------------------------------------------------

void TForm1::calcola_ldl()
{
    // Until all three lipids are positive there is nothing to estimate from, and a typed LDL stays
    // in its field.
    if (colesterolo <= 0 || hdl <= 0 || trigliceridi <= 0)
        return;
    // Cholesterol 200, HDL 50 and triglycerides 150 give 200 - 50 - 150/5 = 120 mg/dl.
    // Triglycerides out of the formula's range give 0, which like a negative estimate is written
    // as "nd".
    ldl = friedewaldApplies(trigliceridi) ? friedewald(colesterolo, hdl, trigliceridi) : 0;
    const std::string text = ldl > 0 ? plainText(ldl, decimalSymbol()) : std::string("nd");
    // The lipid handlers call calcola after this returns, so one keystroke that changes a positive
    // estimate makes the report twice.
    Edit6->setText(text); // may run Edit6Change, and calcola inside it
    // Read after the write: Edit6Change may have changed ldl.
    Label8->setCaption(oneDecimal(toSi(ldl, kCholesterolMmolPerMgDl)));
}

// ---- Live recalculation ----------------------------------------------------

void TForm1::Edit1Change(Component*)
{
    eta = number(Edit1->text());
    // Outside this range the age is stored but the report is left as it stands.
    if (eta > 0 && eta <= 72)
        calcola();
}

void TForm1::Edit2Change(Component*)
{
    sistolica = number(Edit2->text());
    if (sistolica > 0) {
        // 120 mmHg is about 16 kPa.
        Label2->setCaption(twoDecimals(toSi(sistolica, kKPaPerMmHg)));
        calcola();
    } else {
        Label2->setCaption({});
    }
}

void TForm1::Edit3Change(Component*)
{
    colesterolo = number(Edit3->text());
    if (colesterolo > 0) {
        Label3->setCaption(twoDecimals(toSi(colesterolo, kCholesterolMmolPerMgDl)));
        // The estimate must be in Edit6 before calcola runs, since calcola takes ldl from that
        // field.
        calcola_ldl();
        calcola();
    } else {
        // Only the caption is cleared; the LDL field and the report stay as they were.
        Label3->setCaption({});
    }
}

void TForm1::Edit4Change(Component*)
{
    hdl = number(Edit4->text());
    if (hdl > 0) {
        Label4->setCaption(twoDecimals(toSi(hdl, kCholesterolMmolPerMgDl)));
        calcola_ldl();
        calcola();
    } else {
        Label4->setCaption({});
    }
}

void TForm1::Edit5Change(Component*)
{
    trigliceridi = number(Edit5->text());
    if (trigliceridi > 0) {
        Label5->setCaption(twoDecimals(toSi(trigliceridi, kTriglyceridesMmolPerMgDl)));
        // Set before the two calls because calcola derives ldl_immesso from it, and set here
        // because calcola_ldl may return early or write "nd", which leaves the flag to this
        // handler.
        ldl_stimabile = friedewaldApplies(trigliceridi);
        calcola_ldl();
        calcola();
    } else {
        Label5->setCaption({});
    }
}

void TForm1::Edit6Change(Component*)
{
    // Runs for a typed value and for the estimate calcola_ldl writes; in the second case ldl
    // becomes the number as the field shows it.
    ldl = number(Edit6->text());
    if (ldl > 0) {
        Label8->setCaption(twoDecimals(toSi(ldl, kCholesterolMmolPerMgDl)));
        ldl_stimabile = friedewaldApplies(trigliceridi);
        calcola();
    } else {
        Label8->setCaption({});
    }
}

void TForm1::CheckBox1Click(Component*)
{
    // Read back from the control, so a click and a setChecked from code both end in the right
    // value.
    fumo = CheckBox1->checked();
    calcola();
}

void TForm1::CheckBox2Click(Component*)
{
    diabete = CheckBox2->checked();
    calcola();
}

void TForm1::CheckBox3Click(Component*)
{
    ivs = CheckBox3->checked();
    calcola();
}

void TForm1::CheckBox4Click(Component*)
{
    // Not an input of the risk model: it changes the advice that criteri adds, not the
    // percentages.
    card_isch = CheckBox4->checked();
    calcola();
}

void TForm1::RadioButton1Click(Component*)
{
    maschio = RadioButton1->checked();
    calcola();
}

void TForm1::RadioButton2Click(Component*)
{
    // Inverted because this button stands for female; both radio handlers write the same variable.
    maschio = !RadioButton2->checked();
    calcola();
}

// ---- Explicit calculation --------------------------------------------------

void TForm1::Button1Click(Component*)
{
    // Each value is stored before it is checked; a rejected one stays stored.
    auto reject = [this](const std::string& message, dovrina::form::Edit* field) {
        // The box returns once it is closed, and only then does the refused field take the focus
        // with its text selected. The report is not touched.
        m_desktop.showMessage(message, kInputErrorCaption);
        field->enter();
    };

    eta = number(Edit1->text());
    if (!ageAccepted(eta))
        return reject(std::string(kAgeRefused), Edit1);

    sistolica = number(Edit2->text());
    if (!systolicAccepted(sistolica))
        return reject(std::string(kSystolicRefused), Edit2);
    Label2->setCaption(twoDecimals(toSi(sistolica, kKPaPerMmHg)));

    colesterolo = number(Edit3->text());
    if (!cholesterolAccepted(colesterolo))
        return reject(std::string(kCholesterolRefused), Edit3);
    Label3->setCaption(twoDecimals(toSi(colesterolo, kCholesterolMmolPerMgDl)));

    hdl = number(Edit4->text());
    // The limit depends on total cholesterol, so this check has to follow the one on colesterolo.
    if (!hdlAccepted(hdl, colesterolo))
        return reject(std::string(kHdlRefused), Edit4);
    Label4->setCaption(twoDecimals(toSi(hdl, kCholesterolMmolPerMgDl)));

    trigliceridi = number(Edit5->text());
    if (!triglyceridesAccepted(trigliceridi))
        return reject(std::string(kTriglyceridesRefused), Edit5);
    Label5->setCaption(twoDecimals(toSi(trigliceridi, kTriglyceridesMmolPerMgDl)));

    // The estimate is not made again here: calcola uses what Edit6 holds, and only needs this flag
    // to be current.
    ldl_stimabile = friedewaldApplies(trigliceridi);
    maschio = RadioButton1->checked();
    fumo = CheckBox1->checked();
    diabete = CheckBox2->checked();
    ivs = CheckBox3->checked();
    card_isch = CheckBox4->checked();
    calcola();
    Memo1->enter();
}

void TForm1::calcola1Click(Component*)
{
    // Going through the button runs its wired handler, which also notifies the state observers.
    Button1->press();
}

// ---- Commands --------------------------------------------------------------

void TForm1::Button2Click(Component*)
{
    // Each write runs its control's handler when it changes something; the
    // order matters ("card. isch." and the LDL flags are left alone).
    Edit1->setText({});
    Edit2->setText({});
    Edit3->setText({});
    Edit4->setText({});
    Edit5->setText({});
    // The lipid handlers do not rewrite this field when their own value is not positive, so it has
    // to be emptied by itself.
    Edit6->setText({});
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    CheckBox3->setChecked(false);
    Memo1->setText({});
    RadioButton1->setChecked(true);
    // Runs while this handler is still active, so the side windows' inputs are empty before the
    // state observers are told.
    for (const auto& observer : m_clearObservers)
        observer();
    Edit1->enter();
}

void TForm1::azzera1Click(Component*)
{
    Button2->press();
}

// The whole report as stored, CR LF included; an empty one leaves the clipboard alone.
void TForm1::copyReport()
{
    if (Memo1->text().empty())
        return;
    // Only marks the text on screen; the clipboard gets the stored report, not the selection.
    Memo1->selectAll();
    m_desktop.copyToClipboard(Memo1->text());
}

void TForm1::Button3Click(Component*)
{
    copyReport();
}

void TForm1::copia1Click(Component*)
{
    copyReport();
}

void TForm1::Button4Click(Component*)
{
    m_desktop.closeWindow();
}

void TForm1::Esci1Click(Component*)
{
    m_desktop.closeWindow();
}

void TForm1::Dovrina1Click(Component*)
{
    // The notice's lines; an empty entry is an empty line.
    static constexpr std::array<std::string_view, 9> lines {
        "Questo programma è destinato solo ed esclusivamente a personale medico qualificato.",
        "",
        "Il calcolo del rischio cardiovascolare si uniforma ai criteri dello studio Framingham.",
        "La valutazione colesterolo LDL viene effettuata con la formula di Friedewald, quando il valore",
        "dei trigliceridi è inferiore a 400, diversamente il dato può essere immesso direttamente.",
        "",
        "Il responso deve essere valutato con attenzione dal medico utente prima di ogni applicazione "
        "clinica.",
        "",
        "L'autore declina qualsiasi responsabilità per problemi derivanti dall'uso del presente software.",
    };
    // Starts with the first line and puts a break before each later one, so none trails at the
    // end.
    std::string notice(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i)
        notice += acapo + std::string(lines[i]);
    m_desktop.showMessage(notice, std::string(dovrina::form::layout::windowCaption()) + " - Avviso");
}

// ---- Window lifecycle ------------------------------------------------------

void TForm1::FormCreate(Component*)
{
    // Set first because the write below can reach calcola, and the report's lines are joined with
    // it.
    acapo = "\r\n";
    RadioButton1->setChecked(true); // runs RadioButton1Click: maschio, then an empty report
}

void TForm1::FormActivate(Component*)
{
    Edit1->enter();
    Memo1->setText({});
}

void TForm1::activated()
{
    if (m_activated)
        return;
    // Set before the call, so an activation reported while the focus is being moved does not clear
    // the report again.
    m_activated = true;
    FormActivate(nullptr);
}

void TForm1::decimalSymbolChanged()
{
    stateChanged();
}
