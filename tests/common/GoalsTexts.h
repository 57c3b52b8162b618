#pragma once

// The goals window's copy (F2, then Ctrl+C or "copia") for the worked examples, written out as a
// reader of it sees it: the one copy the form's, the Qt and the Win32 tests compare with (never
// taken from the program's own constants). Written with the decimal comma; withDecimalPoint gives
// the same text where the regional settings write a point.

#include <string>
#include <string_view>

// Man 50, 140 mmHg, total 220, HDL 45, triglycerides 150, smoker.
inline constexpr std::string_view kFirstPatientGoals
    = "Obiettivi\t5 anni\t10 anni\r\n"
      "Rischio attuale\t11,08\t23,41\r\n"
      "Senza fumo\t5,57\t13,16\r\n"
      "Pressione sistolica 120 mmHg\t7,69\t17,29\r\n"
      "Colesterolo totale fino a 160, HDL almeno 45 mg/dl\t8,32\t18,46\r\n"
      "Tutti gli obiettivi insieme\t2,46\t6,48\r\n"
      "Persona di riferimento\t2,46\t6,48\r\n"
      "Età cardiovascolare\toltre 74 anni\r\n"
      "Stime della stessa equazione; ipotizzano la piena reversibilità dei fattori modificati.";

// Any value missing or out of range (here after F8).
inline constexpr std::string_view kIncompleteGoals
    = "Obiettivi\t5 anni\t10 anni\r\n"
      "Dati incompleti: età 32-72, sistolica, colesterolo, HDL e trigliceridi";

// `text` with a point for each decimal comma: only a comma between digits is one ("fino a 160,
// HDL" keeps its own).
inline std::string withDecimalPoint(std::string_view text)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out(text);
    for (std::size_t at = 1; at + 1 < out.size(); ++at)
        if (out[at] == ',' && digit(out[at - 1]) && digit(out[at + 1]))
            out[at] = '.';
    return out;
}
