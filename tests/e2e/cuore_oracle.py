#!/usr/bin/env python3
"""The CUORE window's copied text, computed here from the published equation alone (Giampaoli et
al., Ital J Public Health 2007;4(2):102-9, Table 2), independently of the program's core, as the
ISS calculator works: the mean of two systolic readings rounded half to even, the risk with one
decimal rounded half up, the class of that figure.

Usage: cuore_oracle.py SEX AGE SYSTOLIC SECOND TOTAL HDL FLAGS SYMBOL [FRAMINGHAM]
  SEX M or F; the field texts as typed ("" when empty); FLAGS four 0/1: smoker, diabetes,
  card. isch., antihypertensive treatment; SYMBOL the decimal symbol; FRAMINGHAM the 1991
  equation's 10-year figure as the program writes it, when the calculator has one.
Prints the text with LF line breaks and no break at the end."""

import math
import sys

COEFFICIENTS = {  # age, systolic, total, HDL, smoker, diabetes, treated, G, S0
    "M": (0.076, 0.013, 0.006, -0.013, 0.508, 0.462, 0.490, 6.583, 0.953),
    "F": (0.079, 0.016, 0.003, -0.015, 0.773, 0.339, 0.590, 6.016, 0.989),
}
CLASSES = ["I (meno di 5 %)", "II (da 5 a 10 %)", "III (da 10 a 15 %)", "IV (da 15 a 20 %)",
           "V (da 20 a 30 %)", "VI (30 % e oltre)"]
HEADING = "Punteggio individuale CUORE (ISS)"


def copy_text(sex, age, systolic, second, total, hdl, smoker, diabetes, ischaemic, treated, symbol,
              framingham=""):
    """The window's copy, LF line breaks: SEX "M" or "F", the fields as whole numbers (0: empty)."""
    used = round((systolic + second) / 2) if second > 0 else systolic  # round(): half to even
    why = None
    if 0 in (age, systolic, total, hdl):
        why = "Dati incompleti: servono età, pressione sistolica, colesterolo totale e HDL."
    elif ischaemic:
        why = "Il punteggio non si applica a chi ha una cardiopatia ischemica."
    elif not 35 <= age <= 69:
        why = "Il punteggio vale per età da 35 a 69 anni."
    elif not 90 <= used <= 200:
        why = "Il punteggio vale per pressione sistolica da 90 a 200 mmHg."
    elif not 130 <= total <= 320:
        why = "Il punteggio vale per colesterolo totale da 130 a 320 mg/dl."
    elif not 20 <= hdl <= 100:
        why = "Il punteggio vale per colesterolo HDL da 20 a 100 mg/dl."
    if why:
        return HEADING + "\n" + why
    b = COEFFICIENTS[sex]
    total_effect = (b[0] * age + b[1] * used + b[2] * total + b[3] * hdl + b[4] * smoker
                    + b[5] * diabetes + b[6] * treated)
    risk = 100 * (1 - b[8] ** math.exp(total_effect - b[7]))
    tenths = math.floor(risk * 10 + 0.5)
    figure = f"{tenths // 10}{symbol}{tenths % 10}"
    riskclass = sum(tenths >= bound * 10 for bound in (5, 10, 15, 20, 30))
    lines = [HEADING, f"Rischio a 10 anni\t{figure} %", f"Classe di rischio\t{CLASSES[riskclass]}",
             f"Pressione sistolica usata\t{used} mmHg", f"Terapia antipertensiva\t{'sì' if treated else 'no'}"]
    if framingham:
        lines.append(f"Framingham 1991 a 10 anni\t{framingham} %")
    return "\n".join(lines)


def main():
    sex, age, systolic, second, total, hdl, flags, symbol = sys.argv[1:9]
    framingham = sys.argv[9] if len(sys.argv) > 9 else ""
    smoker, diabetes, ischaemic, treated = (c == "1" for c in flags)
    number = lambda text: int(text) if text.strip() else 0  # noqa: E731
    print(copy_text(sex, *map(number, (age, systolic, second, total, hdl)), smoker, diabetes, ischaemic,
                    treated, symbol, framingham), end="")


if __name__ == "__main__":
    main()
