#!/usr/bin/env bash
# A patient typed into the real window with the keyboard alone, as a physician would: Enter from
# field to field, F5, Ctrl+C; then a bad value and its message box; F8 and an empty report; F12.
# Usage: keyboard_e2e.sh DOVRINA [LOCALE]
#   LOCALE (default C.UTF-8) gives the decimal symbol the report is written with.
#   DOVRINA_CLIPBOARD_EOL=lf: the clipboard reaches X with LF line breaks (Wine), not CR LF.
set -euo pipefail

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

check_on_display 1024x768x24 1 2 "DOVRINA [LOCALE]" "$@"
dovrina=$2
use_locale "${3:-C.UTF-8}"

start_dovrina "$dovrina"
sleep 0.5

# Man, 50, 140 mmHg, total 220, HDL 45, triglycerides 150, smoker. Enter walks the fields, the
# sex button and on to "fumo", where Space ticks the box.
type_fields 50 140 220 45 150
keys Return Return Return space F5 ctrl+c
sleep 0.3

expected=$(printf "%s$eol%s$eol%s$eol%s" \
    "Stima rischio CV a 5  anni : 11${separator}08" \
    "Stima rischio CV a 10 anni: 23${separator}41" \
    "stima valore colesterolo LDL : 145" \
    "Se non corretto con dieta, rientra in categoria ad elevato rischio di un primo evento cardiovascolare maggiore e quindi nei criteri per trattamento con statine")
copied=$(clipboard)
if [ "$copied" != "$expected" ]; then
    printf 'copied:\n%s\n' "$copied" | od -c | tail -5 >&2
    die "the copied report is not the expected one"
fi

# An age out of range: F5 shows the input error box; Enter closes it.
keys F8
type_fields 80
keys F5
box=$(timeout 10 xdotool search --sync --onlyvisible --name "Errore in fase input") \
    || die "no 'Errore in fase input' box after F5 with age 80"
box=${box%%$'\n'*}
timeout 10 xdotool windowfocus --sync "$box" || true
keys Return
window_gone "Errore in fase input" || die "the error box did not close"

# After a reset the report is empty, so copying leaves the clipboard as it was.
focus "$wid" "the window"
keys F8
mark_clipboard prima
keys ctrl+c
sleep 0.3
[ "$(clipboard)" = "prima" ] || die "copying an empty report changed the clipboard"

close_with_f12
passed "e2e keyboard"
