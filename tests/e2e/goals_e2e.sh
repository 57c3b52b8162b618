#!/usr/bin/env bash
# The goals window with real keys: a patient typed into the calculator, F2, Ctrl+C in the goals
# window gives report_oracle's text for it; with it left open, F8 and a second patient, and its text
# follows. Esc closes it, F2 brings it back, and F12 on the calculator ends both with exit code 0.
# Usage: goals_e2e.sh DOVRINA REPORT_ORACLE [LOCALE]
#   REPORT_ORACLE: report_oracle built with the program (a .exe runs under Wine).
#   LOCALE (default C.UTF-8) gives the decimal symbol the goals are written with.
#   DOVRINA_CLIPBOARD_EOL=lf: the clipboard reaches X with LF line breaks (Wine), not CR LF.
set -euo pipefail

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

check_on_display 1024x768x24 2 3 "DOVRINA REPORT_ORACLE [LOCALE]" "$@"
dovrina=$2
use_oracle "$3"
use_locale "${4:-C.UTF-8}"
goals_title="Obiettivi - ${DOVRINA_WINDOW_TITLE:?unset: the window title}"

# goals_for AGE SYSTOLIC TOTAL HDL TRIGLYCERIDES FLAGS: what report_oracle says the goals window
# copies for these field texts (LDL empty) and boxes (FLAGS: five 0/1 for M, fumo, diabete, IVS,
# card. isch.), with the clipboard's line break.
goals_for() {
    local answer
    answer=$(ask_oracle GOALS "$6" "$1" "$2" "$3" "$4" "$5" "")
    printf '%s' "${answer//$'\r\n'/$eol}"
}

# copied_is EXPECTED WHAT: Ctrl+C in the goals window, then the clipboard.
copied_is() {
    copied_from "$goals" "the goals window" "$1" "$2"
}

# open_goals: F2 in the calculator; sets goals to the goals window.
open_goals() {
    focus "$wid" "the calculator"
    keys F2
    goals=$(timeout 10 xdotool search --sync --onlyvisible --name "$goals_title") \
        || die "no window named '$goals_title' after F2"
    goals=${goals%%$'\n'*}
}

# Asked first: under Wine the oracle is a Windows program too, and starts no faster than the window.
first=$(goals_for 50 140 220 45 150 11000)
incomplete=$(goals_for '' '' '' '' '' 10000)
second=$(goals_for 45 130 200 50 150 11000)

wine_focus_follows_x
start_dovrina "$dovrina"
sleep 0.5

# Man, 50, 140 mmHg, total 220, HDL 45, triglycerides 150, smoker (Space on "fumo").
type_fields 50 140 220 45 150
keys Return Return Return space
open_goals
copied_is "$first" "first patient"

# F8 in the calculator, the goals window left open: it empties at once.
focus "$wid" "the calculator"
keys F8
copied_is "$incomplete" "after F8"

# Man, 45, 130 mmHg, total 200, HDL 50, triglycerides 150, smoker: F8 left the focus on the age.
focus "$wid" "the calculator"
type_fields 45 130 200 50 150
keys Return Return Return space
copied_is "$second" "second patient"

# Esc closes it; F2 brings it back.
keys Escape
window_gone "$goals_title" || fail "Esc did not close the goals window"
open_goals

# F12 on the calculator with the goals window open: both go, exit code 0. Wine activates a window
# when the X focus moves onto it, and F2 left the X focus on the calculator: it goes by the goals.
focus "$goals" "the goals window"
focus "$wid" "the calculator"
close_with_f12
passed "e2e goals"
