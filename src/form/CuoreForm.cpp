/*
 * Runs the window that scores the calculator's current values together with two inputs of its own,
 * the treatment box and a second systolic. compute turns them into a complete CuoreView, and open
 * and refresh compare it with the one held, so that the peer is redrawn only on a difference.
 * follow ties refresh and clearInputs to the calculator's observers, while the window's own inputs
 * call refresh from their handlers. Copying builds its text from the same view, so it agrees with
 * what is displayed.
 */
#include "form/CuoreForm.h"

#include "core/Cuore.h"
#include "core/Goals.h"
#include "core/NumberReader.h"
#include "core/RiskModel.h"
#include "form/SideWindow.h"
#include "form/Unit1.h"
#include "form/ads_sendkeys.h"

#include <utility>

namespace dovrina::form {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kColumn = "\t";

std::string joined(std::string_view label, std::string_view separator, std::string_view value)
{
    std::string line(label);
    line += separator;
    line += value;
    return line;
}

} // namespace

bool CuoreView::shows(const layout::Control& c) const
{
    return layout::showsWith(c.shown, scored);
}

// Captions computed for the patient are matched by name; other controls keep the layout's fixed
// one. The result may point into this view's own strings, so it must not outlive the view or a
// change to it.
std::string_view CuoreView::caption(const layout::Control& c) const
{
    if (c.name == cuore::kReasonName)
        return reason;
    if (c.name == cuore::kSystolicName)
        return systolic;
    if (c.name == cuore::kRiskName)
        return risk;
    if (c.name == cuore::kClassName)
        return riskClass;
    if (c.name == cuore::kFraminghamName)
        return framingham;
    return c.caption;
}

CuoreForm::CuoreForm(Desktop& desktop)
    : m_desktop(desktop)
{
    // The layout must have an entry under this name, because the result of find is dereferenced
    // directly.
    m_secondSystolic.setMaxLength(cuore::find(cuore::kSecondSystolicName)->maxLength);
    m_treatment.onClick = [this] { refresh(); };
    m_secondSystolic.onChange = [this] { refresh(); };
    // The calculator's number fields' rules: digits and signs only; Enter moves on as Tab.
    m_secondSystolic.onKeyPress = [this](char& key) {
        // The filter runs first and may zero the key, in which case the Enter test below no longer
        // matches. Until follow has been called there is no calculator and no filtering.
        if (m_calculator)
            m_calculator->KeyPressOnlyNumbers(key);
        if (key == 13) {
            SendKeyStroke(VK_TAB); // a failure leaves the focus where it is
            key = 0;
        }
    };
    // The key is left at 13 here, so userTyped returns true and the box still receives the Enter.
    m_treatment.onKeyPress = [](char& key) {
        if (key == 13)
            SendKeyStroke(VK_TAB);
    };
    m_copyButton.onClick = [this] { copy(); };
}

Component* CuoreForm::component(std::string_view name)
{
    for (Component* c : std::initializer_list<Component*> { &m_treatment, &m_secondSystolic, &m_copyButton })
        if (c->name() == name)
            return c;
    return nullptr;
}

void CuoreForm::attach(CuorePeer* peer)
{
    m_peer = peer;
}

// Both observers hold this form's address, so the form must outlive the calculator's
// notifications.
void CuoreForm::follow(TForm1& calculator)
{
    m_calculator = &calculator;
    calculator.addStateObserver([this] { refresh(); });
    calculator.addClearObserver([this] { clearInputs(); });
}

CuoreView CuoreForm::compute() const
{
    namespace score = core::cuore;
    CuoreView view;
    view.treated = m_treatment.checked();
    const std::string symbol = m_desktop.decimalSymbol();

    // The 1991 equation's figure, as the goals window's "Rischio attuale" row shows it.
    if (core::passesInputTest(eta, sistolica, colesterolo, hdl, trigliceridi)) {
        view.framinghamFigure = core::goalRiskText(core::estimateRisk(riskInputs()).p10, symbol);
        view.framingham = joined(cuore::kFraminghamLabel, ": ", view.framinghamFigure + " %");
    }

    // readNumber gives 0 for a blank or non-numeric second systolic, so an empty field reaches
    // reason and systolicUsed as 0.
    const score::Values values {
        .age = eta,
        .systolic = sistolica,
        .secondSystolic = core::readNumber(m_secondSystolic.text(), symbol),
        .total = colesterolo,
        .hdl = hdl,
        .ischaemicHeartDisease = card_isch,
    };
    const score::Reason why = score::reason(values);
    if (why != score::Reason::None) {
        // On this return the score's figures and classNumber are not filled in, so callers must
        // look at scored before using them.
        view.reason = std::string(cuore::reasonText(why));
        return view;
    }
    const score::Patient patient {
        .male = maschio,
        .age = score::wholeYears(eta),
        .systolic = score::systolicUsed(values.systolic, values.secondSystolic),
        .total = colesterolo,
        .hdl = hdl,
        .smoker = fumo,
        .diabetes = diabete,
        .treated = view.treated,
    };
    // The printed figure, the class and the marker all derive from this one rounded value, so they
    // cannot disagree near a class limit.
    const int tenths = score::shownTenths(score::risk10(patient));
    view.scored = true;
    view.systolicFigure = std::to_string(patient.systolic);
    view.systolic = joined(cuore::kSystolicLabel, ": ", view.systolicFigure + " mmHg");
    view.riskFigure = score::tenthsText(tenths, symbol);
    view.risk = joined(cuore::kRiskLabel, ": ", view.riskFigure + " %");
    view.classNumber = score::riskClass(tenths);
    // Classes count from 1 and the tables from 0: class 1 reads entry 0.
    view.riskClass = joined(cuore::kClassLabel, ": ", cuore::kClassTexts[view.classNumber - 1]);
    view.marker = cuore::marker(tenths);
    view.markerDescription = joined(cuore::kRiskLabel, ": ",
        view.riskFigure + " %, classe " + std::string(cuore::kNumerals[view.classNumber - 1]));
    return view;
}

void CuoreForm::open()
{
    CuoreView next = compute();
    const bool opening = !m_open;
    // Must be settled before the move below, which empties next. Opening counts as a change even
    // when the view is equal.
    const bool changed = opening || next != m_view;
    m_open = true;
    m_view = std::move(next);
    bringUpToDate(m_peer, m_view, opening, changed, cuore::kTreatmentName);
}

void CuoreForm::refresh()
{
    // While closed, m_view may go stale; open computes it afresh.
    if (!m_open)
        return;
    CuoreView next = compute();
    if (next == m_view)
        return;
    m_view = std::move(next);
    if (m_peer)
        m_peer->display(m_view);
}

void CuoreForm::copy()
{
    m_desktop.copyToClipboard(copyText());
}

void CuoreForm::close()
{
    // With a peer, m_open stays true until closed() is called back; without one the state changes
    // at once.
    if (m_peer)
        m_peer->closeWindow(); // the peer reports closed()
    else
        closed();
}

void CuoreForm::closed()
{
    m_open = false;
}

void CuoreForm::clearInputs()
{
    // Each write refreshes the window when it changes something.
    m_treatment.setChecked(false);
    m_secondSystolic.setText({});
}

std::string CuoreForm::copyText() const
{
    // Written from the state now, so that a copy made while the window is closed is not stale.
    const CuoreView view = m_open ? m_view : compute();
    std::string text(cuore::kCopyHeading);
    // The break goes before each line, so the text has none at its end. An empty value leaves out
    // the tab as well.
    auto line = [&text](std::string_view label, const std::string& value) {
        text += kLineBreak;
        text += label;
        if (!value.empty()) {
            text += kColumn;
            text += value;
        }
    };
    // A refused score copies only the heading and the reason, even if a Framingham figure is
    // available.
    if (!view.scored) {
        line(view.reason, {});
        return text;
    }
    line(cuore::kRiskLabel, view.riskFigure + " %");
    line(cuore::kClassLabel, std::string(cuore::kClassTexts[view.classNumber - 1]));
    line(cuore::kSystolicLabel, view.systolicFigure + " mmHg");
    line(cuore::kTreatmentLabel, view.treated ? "sì" : "no");
    // The figure is empty when the calculator's values fail the input test, and the row is then
    // left out.
    if (!view.framinghamFigure.empty())
        line(cuore::kFraminghamLabel, view.framinghamFigure + " %");
    return text;
}

} // namespace dovrina::form
