#!/usr/bin/env bash
# Printing loads on the first print, not at start: the started program maps none of Qt Print
# Support, the CUPS client and what that brings along (TLS, Kerberos, service discovery), nor with
# a patient typed and the goals window open; Ctrl+P there loads the print module with them and
# shows the system's print dialog; Enter prints one page, the job named as the form names it
# (the PDF printer's file name); F12 ends with exit code 0. What the page shows is the print
# checks' part.
# Runs itself under scripts/with-printer, so that the dialog has a printer to offer.
# Usage: print_on_demand_e2e.sh DOVRINA
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DOVRINA_PDF_DIR:-}" ]; then
    exec "$here/../../scripts/with-printer" bash "$0" "$@"
fi

# shellcheck source=common.sh
source "$here/common.sh"

check_on_display 1024x768x24 1 1 DOVRINA "$@"
dovrina=$2
use_locale C.UTF-8
goals_title="Obiettivi - ${DOVRINA_WINDOW_TITLE:?unset: the window title}"

# What printing alone needs; the module itself is libdovrina-print.
print_libraries='/lib(dovrina-print|Qt6PrintSupport|cups|gnutls|krb5|avahi)[^/]*\.so'

# mapped: the print libraries the program maps, one a line.
mapped() {
    awk '{ print $6 }' "/proc/$program/maps" | grep -E "$print_libraries" | sort -u || true
}

# none_mapped WHEN: fails if the program maps any print library.
none_mapped() {
    local found
    found=$(mapped)
    [ -z "$found" ] || fail "$1 the program maps print libraries:"$'\n'"$found"
}

start_dovrina "$dovrina"
program=$(xdotool getwindowpid "$wid")
[ -r "/proc/$program/maps" ] || die "cannot read the program's mappings (pid $program)"
none_mapped "started,"

first_patient_in_goals
none_mapped "with the goals window open,"

focus "$goals" "the goals window"
keys ctrl+p
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Stampa$') \
    || die "Ctrl+P showed no print dialog"
found=$(mapped)
for library in libdovrina-print libQt6PrintSupport libcups; do
    grep -q "/${library}[^/]*\.so" <<<"$found" || fail "$library is not loaded once the print dialog shows"
done
focus "${dialog%%$'\n'*}" "the print dialog"
keys Return
window_gone '^Stampa$' || fail "the print dialog stayed after Enter"
# One page out of the printer, in a file it names after the job (blanks as underscores).
pdf=
for _ in $(seq 300); do
    pdf=$(find "$DOVRINA_PDF_DIR" -name '*.pdf' | head -1)
    [ -z "$pdf" ] || [ -n "$(lpstat -o 2>/dev/null)" ] || break
    sleep 0.2
done
if [ -z "$pdf" ] || [ ! -s "$pdf" ]; then
    fail "no PDF came out of the printer within 60 s (jobs: $(lpstat -o 2>&1))"
else
    [ "$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "the PDF has not one page"
    [[ $(basename "$pdf") == "Dovrina_-_foglio_per_il_paziente"* ]] \
        || fail "the job is not named 'Dovrina - foglio per il paziente': the printer made $(basename "$pdf")"
fi

focus_window
close_with_f12
passed "printing on demand"
