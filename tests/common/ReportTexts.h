#pragma once

// The report's advice texts, written out as a reader of the report sees them: the one copy the
// C++ tests of every layer compare with (never taken from the program's own constants).

#include <string_view>

inline constexpr std::string_view kRule1
    = "Non indicazioni a trattamento farmacologico con statine. Ricontrollare a 5 anni";
inline constexpr std::string_view kRule2
    = "Non indicazioni a trattamento farmacologico con statine. Riconsiderare a 1 anno";
inline constexpr std::string_view kRule3
    = "Se non corretto con dieta, rientra in categoria ad elevato rischio di un primo evento cardiovascolare "
      "maggiore e quindi nei criteri per trattamento con statine";
inline constexpr std::string_view kRule4
    = "Considerare comunque il paziente ipercolesterolemico (statine indicate) se ad alto rischio di infarto";
inline constexpr std::string_view kRule5
    = "Considerare comunque il paziente ipercolesterolemico per rischio di infarto: statine indicate";
inline constexpr std::string_view kWarning = "Attenzione: stima del colesterolo LDL non attendibile";
