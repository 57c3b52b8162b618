#pragma once

// What the window must show, computed from the core (and, for the goals window, a fresh goals form)
// without TForm1: the report calcola writes for a calculator state, what "calcola" (F5) does with the
// fields' texts, and what the goals window copies. report_oracle answers the end-to-end checks with
// it; the form's fuzz target checks the live window against it after every event.

#include "core/Advice.h"
#include "core/NumberReader.h"
#include "core/PatternText.h"
#include "core/RiskModel.h"
#include "core/Units.h"
#include "form/GoalsForm.h"
#include "form/Unit1.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace oracle {

// The values a report is made from, as the calculator state holds them.
struct ReportValues {
    double eta = 0;
    double sistolica = 0;
    double colesterolo = 0;
    double hdl = 0;
    double trigliceridi = 0; // only the input test reads it: the LDL flags come with it
    double ldl = 0; // as read back from the LDL field
    bool maschio = false;
    bool fumo = false;
    bool diabete = false;
    bool ivs = false;
    bool cardIsch = false;
    bool ldlStimabile = false;
};

// The report for `v`, lines joined with CR LF; empty when the input test fails. `risk`, when given,
// receives the estimate it was made from.
inline std::string report(
    const ReportValues& v, std::string_view symbol, dovrina::core::RiskEstimate* risk = nullptr)
{
    using namespace dovrina::core;
    if (!passesInputTest(v.eta, v.sistolica, v.colesterolo, v.hdl, v.trigliceridi))
        return {};
    const RiskEstimate estimate = estimateRisk({
        .eta = v.eta,
        .sistolica = v.sistolica,
        .colesterolo = v.colesterolo,
        .hdl = v.hdl,
        .maschio = v.maschio,
        .fumo = v.fumo,
        .diabete = v.diabete,
        .ivs = v.ivs,
    });
    if (risk)
        *risk = estimate;
    const bool immesso = !v.ldlStimabile && v.ldl > 0;
    constexpr std::string_view acapo = "\r\n";

    std::string text = "Stima rischio CV a 5  anni : ";
    text += patternText(estimate.p5, Pattern::TwoDecimals, symbol);
    text += acapo;
    text += "Stima rischio CV a 10 anni: ";
    text += patternText(estimate.p10, Pattern::TwoDecimals, symbol);
    if (!immesso && v.ldl > 0) {
        text += acapo;
        text += "stima valore colesterolo LDL : ";
        text += patternText(v.ldl, Pattern::OneDecimal, symbol);
    }
    text += acapo;
    text += adviceText(estimate.p10, v.colesterolo, v.ldl, v.cardIsch, acapo);
    if (ldlWarningApplies(v.ldlStimabile, immesso)) {
        text += acapo;
        text += kLdlWarning;
    }
    return text;
}

// The boxes F5 reads, besides the fields.
struct Boxes {
    bool maschio = false;
    bool fumo = false;
    bool diabete = false;
    bool ivs = false;
    bool cardIsch = false;
};

// What F5 does: the first value out of range names the message and the field (1 to 6) the focus
// goes back to; with none, `report` is the report it writes.
struct Calcola {
    int errorField = 0; // 0: no error
    std::string_view message;
    std::string report;
};

inline Calcola calcola(
    const std::array<std::string_view, 6>& fields, const Boxes& boxes, std::string_view symbol)
{
    using dovrina::core::readNumber;
    auto error = [](int field, std::string_view message) { return Calcola { field, message, {} }; };
    const double eta = readNumber(fields[0], symbol);
    if (!(eta >= 32 && eta <= 72))
        return error(1, "valore età non indicato o fuori range: 32 - 72");
    const double sistolica = readNumber(fields[1], symbol);
    if (!(sistolica > 0 && sistolica <= 300))
        return error(2, "valore sistolica non indicato o anomalo");
    const double colesterolo = readNumber(fields[2], symbol);
    if (!(colesterolo > 0 && colesterolo <= 500))
        return error(3, "valore colesterolo non indicato o anomalo");
    const double hdl = readNumber(fields[3], symbol);
    if (!(hdl > 0 && hdl <= colesterolo))
        return error(4, "valore HDL non indicato o anomalo");
    const double trigliceridi = readNumber(fields[4], symbol);
    if (!(trigliceridi > 0 && trigliceridi <= 1200))
        return error(5, "valore trigliceridi non indicato o anomalo");
    return { 0, {},
        report(
            {
                .eta = eta,
                .sistolica = sistolica,
                .colesterolo = colesterolo,
                .hdl = hdl,
                .trigliceridi = trigliceridi,
                .ldl = readNumber(fields[5], symbol),
                .maschio = boxes.maschio,
                .fumo = boxes.fumo,
                .diabete = boxes.diabete,
                .ivs = boxes.ivs,
                .cardIsch = boxes.cardIsch,
                .ldlStimabile = dovrina::core::friedewaldApplies(trigliceridi),
            },
            symbol) };
}

// A desktop that only gives the decimal symbol: the goals form reads nothing else of it here.
class SymbolDesktop : public dovrina::form::Desktop
{
public:
    explicit SymbolDesktop(std::string symbol)
        : m_symbol(std::move(symbol))
    { }
    bool shiftDown() const override { return false; }
    bool moveFocus(bool) override { return false; }
    void showMessage(const std::string&, const std::string&) override { }
    void copyToClipboard(const std::string&) override { }
    std::string decimalSymbol() const override { return m_symbol; }
    void closeWindow() override { }
    dovrina::form::Date today() const override { return {}; }

private:
    std::string m_symbol;
};

// The goals window's copy for the calculator state as it is now (eta, sistolica...), from a goals
// form opened afresh on it.
inline std::string goalsCopy(const std::string& symbol)
{
    SymbolDesktop desktop(symbol);
    dovrina::form::GoalsForm goals(desktop);
    goals.open();
    return goals.copyText();
}

} // namespace oracle
