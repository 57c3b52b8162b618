/*
 * Holds the Italian advice and warning sentences as ready QString constants for tests to compare
 * with exactly, blanks and accents included. Being inline, each can be included from several test
 * sources and still has one definition.
 */
#pragma once

// The report's advice texts, written out as a reader of the report sees them.

#include <QString>

inline const QString kRule1
    = QStringLiteral("Non indicazioni a trattamento farmacologico con statine. Ricontrollare a 5 anni");
inline const QString kRule2
    = QStringLiteral("Non indicazioni a trattamento farmacologico con statine. Riconsiderare a 1 anno");
// Adjacent literals join with nothing between them, so the blank after "cardiovascolare" must
// stay.
inline const QString kRule3 = QStringLiteral(
    "Se non corretto con dieta, rientra in categoria ad elevato rischio di un primo evento cardiovascolare "
    "maggiore e quindi nei criteri per trattamento con statine");
inline const QString kRule4 = QStringLiteral(
    "Considerare comunque il paziente ipercolesterolemico (statine indicate) se ad alto rischio di infarto");
inline const QString kRule5 = QStringLiteral(
    "Considerare comunque il paziente ipercolesterolemico per rischio di infarto: statine indicate");
inline const QString kWarning = QStringLiteral("Attenzione: stima del colesterolo LDL non attendibile");
