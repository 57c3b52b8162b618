#!/usr/bin/env bash
# The goals window with real keys: a patient typed into the calculator, F2, Ctrl+C in the goals
# window gives its exact text; with it left open, F8 and a second patient, and its text follows.
# Esc closes it, F2 brings it back, and F12 on the calculator ends both with exit code 0.
# Usage: goals_e2e.sh DOVRINA [LOCALE]
#   LOCALE (default C.UTF-8) gives the decimal symbol the goals are written with.
#   DOVRINA_CLIPBOARD_EOL=lf: the clipboard reaches X with LF line breaks (Wine), not CR LF.
set -euo pipefail

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

check_on_display 1024x768x24 1 2 "DOVRINA [LOCALE]" "$@"
dovrina=$2
use_locale "${3:-C.UTF-8}"
goals_title="Obiettivi - ${DOVRINA_WINDOW_TITLE:?unset: the window title}"

# goals_text LINE...: the lines joined by the clipboard's line break, each "|" a TAB, "," within
# a number the separator.
goals_text() {
    local text line
    text=$(printf 'Obiettivi|5 anni|10 anni')
    for line in "$@"; do
        text+=$eol$line
    done
    text=${text//|/$'\t'}
    # Only the commas between digits are decimal symbols ("fino a 160, HDL" keeps its own).
    sed -E "s/([0-9]),([0-9])/\1${separator}\2/g" <<<"$text"
}

caveat="Stime della stessa equazione; ipotizzano la piena reversibilità dei fattori modificati."

# copied_is EXPECTED WHAT: Ctrl+C in the goals window, then the clipboard, polled for a bounded time.
copied_is() {
    printf 'prima' | xclip -selection clipboard -i
    timeout 10 xdotool windowfocus --sync "$goals" || die "the goals window did not take the focus"
    keys ctrl+c
    local copied=
    for _ in $(seq 50); do
        copied=$(clipboard)
        [ "$copied" != "$1" ] || return 0
        sleep 0.1
    done
    printf 'copied:\n%s\n' "$copied" | od -c | tail -8 >&2
    fail "$2: the copied goals are not the expected ones"
}

# open_goals: F2 in the calculator; sets goals to the goals window.
open_goals() {
    timeout 10 xdotool windowfocus --sync "$wid" || die "the calculator did not take the focus back"
    keys F2
    goals=$(timeout 10 xdotool search --sync --onlyvisible --name "$goals_title") \
        || die "no window named '$goals_title' after F2"
    goals=${goals%%$'\n'*}
}

wine_focus_follows_x
start_dovrina "$dovrina"
sleep 0.5

# Man, 50, 140 mmHg, total 220, HDL 45, triglycerides 150, smoker (Space on "fumo").
type_fields 50 140 220 45 150
keys Return Return Return space
open_goals
copied_is "$(goals_text \
    'Rischio attuale|11,08|23,41' \
    'Senza fumo|5,57|13,16' \
    'Pressione sistolica 120 mmHg|7,69|17,29' \
    'Colesterolo totale fino a 160, HDL almeno 45 mg/dl|8,32|18,46' \
    'Tutti gli obiettivi insieme|2,46|6,48' \
    'Persona di riferimento|2,46|6,48' \
    'Età cardiovascolare|oltre 74 anni' \
    "$caveat")" "first patient"

# F8 in the calculator, the goals window left open: it empties at once.
timeout 10 xdotool windowfocus --sync "$wid" || die "the calculator did not take the focus back"
keys F8
copied_is "$(goals_text 'Dati incompleti: età 32-72, sistolica, colesterolo, HDL e trigliceridi')" "after F8"

# Man, 45, 130 mmHg, total 200, HDL 50, triglycerides 150, smoker: F8 left the focus on the age.
timeout 10 xdotool windowfocus --sync "$wid" || die "the calculator did not take the focus back"
type_fields 45 130 200 50 150
keys Return Return Return space
copied_is "$(goals_text \
    'Rischio attuale|5,40|12,81' \
    'Senza fumo|2,36|6,25' \
    'Pressione sistolica 120 mmHg|4,32|10,57' \
    'Colesterolo totale fino a 160, HDL almeno 45 mg/dl|4,25|10,42' \
    'Tutti gli obiettivi insieme|1,35|3,80' \
    'Persona di riferimento|1,55|4,31' \
    'Età cardiovascolare|61 anni' \
    "$caveat")" "second patient"

# Esc closes it; F2 brings it back.
keys Escape
window_gone "$goals_title" || fail "Esc did not close the goals window"
open_goals

# F12 on the calculator with the goals window open: both go, exit code 0. Wine activates a window
# when the X focus moves onto it, and F2 left the X focus on the calculator: it goes by the goals.
timeout 10 xdotool windowfocus --sync "$goals" || die "the goals window did not take the focus"
timeout 10 xdotool windowfocus --sync "$wid" || die "the calculator did not take the focus back"
close_with_f12
passed "e2e goals"
