/*
 * Holds the values the handlers share and copies some of them into the risk model's inputs. They
 * outlive the form: destroying it resets none of them.
 */
#include "form/Unit1.h"

std::string acapo;
double eta = 0;
double colesterolo = 0;
double hdl = 0;
double trigliceridi = 0;
double ldl = 0;
double sistolica = 0;
double rischio10 = 0;
bool maschio = false;
bool diabete = false;
bool fumo = false;
bool ivs = false;
bool card_isch = false;
bool ldl_stimabile = false;
bool ldl_immesso = false;

TForm1* Form1 = nullptr;

dovrina::core::RiskInputs riskInputs()
{
    return {
        .eta = eta,
        .sistolica = sistolica,
        .colesterolo = colesterolo,
        .hdl = hdl,
        .maschio = maschio,
        .fumo = fumo,
        .diabete = diabete,
        .ivs = ivs,
    };
}

void resetCalculatorState()
{
    // Clears the line break too, so FormCreate must run again before the next report.
    acapo.clear();
    eta = colesterolo = hdl = trigliceridi = ldl = sistolica = rischio10 = 0;
    maschio = diabete = fumo = ivs = card_isch = ldl_stimabile = ldl_immesso = false;
}
