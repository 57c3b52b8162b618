#!/usr/bin/env bash
# The CUORE score's window with real keys, its copied text checked against cuore_oracle.py, which
# computes the score from the published equation on its own: a patient typed, F3, Ctrl+C; the
# treatment box (Space, where the focus is when it opens) and a second systolic reading (Tab), and
# Ctrl+C with the focus in that field; F8 in the calculator empties both; a second patient with its
# own two readings; Esc closes it; F3 from the goals window opens it again; F12 on the calculator
# ends all three with exit code 0.
# Usage: cuore_e2e.sh DOVRINA REPORT_ORACLE [LOCALE]
#   REPORT_ORACLE: report_oracle built with the program (a .exe runs under Wine): the 1991
#   equation's figure the window shows beside the score is the goals window's.
#   LOCALE (default C.UTF-8) gives the decimal symbol.
#   DOVRINA_CLIPBOARD_EOL=lf: the clipboard reaches X with LF line breaks (Wine), not CR LF.
set -euo pipefail

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

check_on_display 1024x768x24 2 3 "DOVRINA REPORT_ORACLE [LOCALE]" "$@"
dovrina=$2
use_oracle "$3"
use_locale "${4:-C.UTF-8}"
cuore_title="Punteggio CUORE - ${DOVRINA_WINDOW_TITLE:?unset: the window title}"
goals_title="Obiettivi - $DOVRINA_WINDOW_TITLE"
cuore_oracle=$(dirname "$0")/cuore_oracle.py

# framingham AGE SYSTOLIC TOTAL HDL TRIGLYCERIDES FLAGS: the 10-year figure of the goals window's
# first row for these field texts and boxes (five 0/1 for M, fumo, diabete, IVS, card. isch.).
framingham() {
    ask_oracle GOALS "$6" "$1" "$2" "$3" "$4" "$5" "" | sed -n '2p' | cut -f3 | tr -d '\r'
}

# score SEX AGE SYSTOLIC SECOND TOTAL HDL FLAGS [FRAMINGHAM]: cuore_oracle's text with the
# clipboard's line break (FLAGS: smoker, diabetes, card. isch., treatment).
score() {
    local answer
    answer=$(python3 "$cuore_oracle" "$1" "$2" "$3" "$4" "$5" "$6" "$7" "$separator" "${8:-}")
    printf '%s' "${answer//$'\n'/$eol}"
}

# copied_is EXPECTED WHAT: Ctrl+C in the CUORE window, then the clipboard.
copied_is() {
    copied_from "$cuore" "the CUORE window" "$1" "$2"
}

# opened_by KEY WINDOW WHAT: KEY in WINDOW opens the CUORE window; sets cuore.
opened_by() {
    focus "$2" "$3"
    keys "$1"
    cuore=$(timeout 10 xdotool search --sync --onlyvisible --name "$cuore_title") \
        || die "no window named '$cuore_title' after $1 in $3"
    cuore=${cuore%%$'\n'*}
}

# Asked first: under Wine the oracle is a Windows program too, and starts no faster than the window.
first_framingham=$(framingham 50 140 220 45 150 11000)
[ -n "$first_framingham" ] || die "report_oracle gave no 1991 figure for the first patient"
second_framingham=$(framingham 53 150 148 54 150 01100)
first=$(score M 50 140 '' 220 45 1000 "$first_framingham")
treated=$(score M 50 140 130 220 45 1001 "$first_framingham")
emptied=$(score M '' '' '' '' '' 0000)
second=$(score F 53 150 135 148 54 1101 "$second_framingham")

wine_focus_follows_x
start_dovrina "$dovrina"
sleep 0.5

# Man, 50, 140 mmHg, total 220, HDL 45, triglycerides 150, smoker (Space on "fumo").
type_fields 50 140 220 45 150
keys Return Return Return space
opened_by F3 "$wid" "the calculator"
copied_is "$first" "first patient"

# The focus is on the box when the window opens: Space ticks it; Tab leads to the second reading.
keys space Tab
xdotool type --delay 30 130
copied_is "$treated" "treated, second reading 130 (Ctrl+C in the field)"

# F8 in the calculator empties the calculator and the window's own inputs, which follows at once.
focus "$wid" "the calculator"
keys F8
copied_is "$emptied" "after F8"

# Woman 53, 150 mmHg, total 148, HDL 54, triglycerides 150, smoker, diabetic (one of the official
# calculator's cases), readings 150 and 135, treated. F8 left the focus on the age; the window keeps
# its focus in the field, emptied by F8.
focus "$wid" "the calculator"
type_fields 53 150 148 54 150
keys Return Return Right Return space Return space # F, the radio button after M; fumo; diabete
focus "$cuore" "the CUORE window"
xdotool type --delay 30 135
keys shift+Tab space
copied_is "$second" "second patient"

# Esc closes it; F3 in the goals window brings it back, up to date.
keys Escape
window_gone "$cuore_title" || fail "Esc did not close the CUORE window"
focus "$wid" "the calculator"
keys F2
goals=$(timeout 10 xdotool search --sync --onlyvisible --name "$goals_title") \
    || die "no window named '$goals_title' after F2"
goals=${goals%%$'\n'*}
opened_by F3 "$goals" "the goals window"
copied_is "$second" "opened again from the goals window"

# F12 on the calculator with both side windows open: all go, exit code 0.
focus "$wid" "the calculator"
close_with_f12
passed "e2e cuore"
