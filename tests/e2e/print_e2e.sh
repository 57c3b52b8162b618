#!/usr/bin/env bash
# The patient sheet through a real print system, with real keys: a patient typed, F5, F2, Ctrl+P
# in the goals window, the system's print dialog accepted with Enter. The PDF printer's page has
# one page, every text report_oracle gives for the sheet, and in its pixels the hundred people
# drawn black, hatched and grey in their places, each at least 1 cm tall across the text width,
# and the marker over the right band, black over it. Then Escape in the dialog prints nothing;
# with the printer stopped the job waits and comes out once it is started again; a printer that
# refuses jobs brings a box; the windows keep what they showed throughout. With the decimal comma,
# two more patients typed in after F8 print instead, as the goals window follows them. F12 ends
# with exit code 0.
# Runs itself under scripts/with-printer (a private print system with a PDF printer).
# Usage: print_e2e.sh DOVRINA REPORT_ORACLE [LOCALE]
#   REPORT_ORACLE: report_oracle built with the program (a .exe runs under Wine).
#   LOCALE (default C.UTF-8) gives the decimal symbol.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DOVRINA_PDF_DIR:-}" ]; then
    exec "$here/../../scripts/with-printer" bash "$0" "$@"
fi

# shellcheck source=common.sh
source "$here/common.sh"

check_on_display 1024x768x24 2 3 "DOVRINA REPORT_ORACLE [LOCALE]" "$@"
dovrina=$2
use_oracle "$3"
use_locale "${4:-C.UTF-8}"
goals_title="Obiettivi - ${DOVRINA_WINDOW_TITLE:?unset: the window title}"
scratch

# The three patients printed: a man of 50 who smokes (printed again in every step below); a woman of
# 40 whose risk and SI values are under 1, so that their leading zeros show; a man of 68 with most
# risk factors, the longest report. Each: name, flags (M, fumo, diabete, IVS, card. isch.), fields.
patients=(
    "first 11000 50 140 220 45 150"
    "woman 00000 40 110 160 70 100"
    "old 11110 68 180 300 35 200"
)
# Asked first: under Wine the oracle is a Windows program too, and starts no faster than the window.
for patient in "${patients[@]}"; do
    read -r name flags fields <<<"$patient"
    # shellcheck disable=SC2086 # the fields are words
    ask_oracle SHEET "$flags" $fields "" >"$tmp/$name.expected.txt"
    # shellcheck disable=SC2086
    ask_oracle FIGURES "$flags" $fields "" >"$tmp/$name.figures.txt"
done

# The system's print dialog: Qt's, in Italian whatever the locale (its translation is loaded);
# Wine's speaks the locale's language, as Windows speaks its own.
dialog_title='^Stampa$'
[ -z "${WINEPREFIX:-}" ] || [[ $LC_ALL == it_* ]] || dialog_title='^Print$'

# shown_windows: the names of the windows that show, for a failure's message.
shown_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        printf "'%s' " "$(xdotool getwindowname "$id" 2>/dev/null)"
    done
}

# print_dialog: waits for the system's print dialog; sets dialog.
print_dialog() {
    dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "$dialog_title") \
        || die "Ctrl+P showed no print dialog; the windows shown: $(shown_windows)"
    dialog=${dialog%%$'\n'*}
    focus "$dialog" "the print dialog"
}

# pdfs: how many PDFs the printer has made.
pdfs() {
    find "$DOVRINA_PDF_DIR" -name '*.pdf' | wc -l
}

# printed_pdf: waits until the printer has no job left and one PDF more than `before`; sets pdf.
printed_pdf() {
    for _ in $(seq 300); do
        if [ -z "$(lpstat -o 2>/dev/null)" ] && [ "$(pdfs)" -gt "$before" ]; then
            pdf=$(find "$DOVRINA_PDF_DIR" -name '*.pdf' -newer "$tmp/mark" | head -1)
            [ -s "$pdf" ] && return 0
        fi
        sleep 0.2
    done
    die "no PDF came out of the printer within 60 s (jobs: $(lpstat -o 2>&1))"
}

# print_now: Ctrl+P in the goals window, Enter in the dialog.
print_now() {
    focus "$goals" "the goals window"
    keys ctrl+p
    print_dialog
    keys Return
    window_gone "$dialog_title" || fail "the print dialog stayed after Enter"
}

# printed_as NAME BAND: the PDF is one page holding every text of patient NAME's sheet, and its
# pictures, the marker over the band of colour BAND (R,G,B).
printed_as() {
    local pages missing dpi=100
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    [ "$pages" = 1 ] || fail "$1: the PDF has ${pages:-no} pages, not 1"
    pdftotext -layout "$pdf" "$tmp/printed.txt" 2>/dev/null
    missing=$(not_printed "$tmp/$1.expected.txt" "$tmp/printed.txt")
    [ -z "$missing" ] || fail "$1: of the sheet's texts, not in the PDF's text:"$'\n'"$missing"
    rm -f "$tmp"/page*.ppm
    pdftoppm -r "$dpi" -f 1 -l 1 "$pdf" "$tmp/page" 2>/dev/null
    python3 "$here/pdf_sheet.py" "$tmp"/page*.ppm "$dpi" "$tmp/$1.figures.txt" "$2" || fail "$1: the sheet's pictures"
}

# not_printed EXPECTED PRINTED: the lines of EXPECTED not found in the text PRINTED, one a line.
# Blanks are not text: runs of them count as one. A ligature the face drew ("fi" as one glyph)
# comes out of the PDF as one character: NFKC spells it out again.
not_printed() {
    python3 - "$1" "$2" <<'EOF'
import re, sys, unicodedata
def normal(text):
    return "\n".join(re.sub(r"[ \t]+", " ", line).strip()
                     for line in unicodedata.normalize("NFKC", text).split("\n"))
printed = normal(open(sys.argv[2], encoding="utf-8").read())
for line in open(sys.argv[1], encoding="utf-8").read().split("\n"):
    if line and normal(line) not in printed:
        print(line)
EOF
}

# unchanged WHAT: the goals window's copy is still the patient's.
unchanged() {
    mark_clipboard prima
    focus "$goals" "the goals window"
    keys ctrl+c
    for _ in $(seq 50); do
        [[ $(clipboard) == *"Rischio attuale"*"23"*"41"* ]] && return 0
        sleep 0.1
    done
    fail "$1: the goals window no longer shows the patient (copied: $(clipboard | head -3))"
}

wine_focus_follows_x
start_dovrina "$dovrina" 200
sleep 0.5
first_patient_in_goals

# 1. Printed: one page holding every text of the sheet, and its pictures.
before=$(pdfs)
touch "$tmp/mark"
print_now
printed_pdf
# 23.41 % lies on the yellow band.
printed_as first 255,255,0
unchanged "after printing"

# Steps 2-4 try the print system's ways of failing, step 5 prints the other two patients: the run
# with the decimal comma (the Italian desktop's, where their leading zeros matter) takes step 5,
# the other steps 2-4, so that each run costs about what one of them did.
if [[ $LC_ALL != it_* ]]; then
    # 2. Escape in the dialog: nothing printed.
    before=$(pdfs)
    focus "$goals" "the goals window"
    keys ctrl+p
    print_dialog
    keys Escape
    window_gone "$dialog_title" || fail "the print dialog stayed after Escape"
    sleep 2
    [ -z "$(lpstat -o 2>/dev/null)" ] && [ "$(pdfs)" -eq "$before" ] || fail "Escape in the print dialog printed"
    unchanged "after Escape in the print dialog"

    # 3. The printer stopped: the job waits, nothing is lost; started again, the page comes out.
    cupsdisable "$DOVRINA_QUEUE" 2>/dev/null || /usr/sbin/cupsdisable "$DOVRINA_QUEUE"
    before=$(pdfs)
    touch "$tmp/mark"
    print_now
    sleep 2
    [ -n "$(lpstat -o 2>/dev/null)" ] || fail "with the printer stopped, no job waits"
    [ "$(pdfs)" -eq "$before" ] || fail "a stopped printer printed"
    unchanged "after printing to a stopped printer"
    cupsenable "$DOVRINA_QUEUE" 2>/dev/null || /usr/sbin/cupsenable "$DOVRINA_QUEUE"
    printed_pdf

    # 4. A printer that refuses jobs: a box says the print failed; closed, nothing is lost.
    cupsreject "$DOVRINA_QUEUE" 2>/dev/null || /usr/sbin/cupsreject "$DOVRINA_QUEUE"
    print_now
    box=
    for _ in $(seq 100); do
        box=$(xdotool search --onlyvisible --name "^$goals_title\$" 2>/dev/null | grep -vx "$goals" | head -1) || true
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "a printer that refuses the job: no box said so"
    focus "$box" "the box"
    keys Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$goals_title\$" 2>/dev/null | grep -qvx "$goals" || break
        sleep 0.1
    done
    unchanged "after a printer refused the job"
    cupsaccept "$DOVRINA_QUEUE" 2>/dev/null || /usr/sbin/cupsaccept "$DOVRINA_QUEUE"
else
    # 5. The other two patients, typed in after F8, printed as the goals window follows them.
    next_patient() {
        focus "$wid" "the calculator"
        keys F8
        type_fields "$@"
        keys Return Return
    }
    next_patient 40 110 160 70 100
    keys Right F5 # F, the radio button after M
    before=$(pdfs)
    touch "$tmp/mark"
    print_now
    printed_pdf
    printed_as woman 0,255,0 # 0.69 %: on the green band
    next_patient 68 180 300 35 200
    keys Return space Return space Return space F5 # fumo, diabete, IVS
    before=$(pdfs)
    touch "$tmp/mark"
    print_now
    printed_pdf
    printed_as old 255,0,0 # 82.73 %: on the red band
fi

focus "$wid" "the calculator"
close_with_f12
passed "e2e print"
