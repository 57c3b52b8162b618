#!/usr/bin/env bash
# dovrina-elenco on real files: the example list scored as the window scores it (rows in order,
# cells untouched, the added columns), to standard output and to a file; the same rows whatever the
# line ends and encoding; a missing column, a file that is not text, an unreadable file and the
# file it read as output each exit 2 with the window's message and write nothing.
# Usage: elenco_check.sh EXAMPLE_CSV [LAUNCHER...] DOVRINA_ELENCO
#   LAUNCHER: what runs the program (wine-run for the Windows build).
set -euo pipefail

example=$1
shift
launch=("$@")
elenco() {
    "${launch[@]}" "$@"
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

elenco "$example" "$tmp/out.csv" || fail "exit code $? writing to a file"
elenco "$example" >"$tmp/stdout.csv" || fail "exit code $? on the example"
# Compared without CRs: Wine's launcher takes them off standard output.
cmp -s <(tr -d '\r' <"$tmp/out.csv") <(tr -d '\r' <"$tmp/stdout.csv") || fail "standard output and the file differ"

# One row per patient, in order, each starting with the example's own line unchanged.
rows_in=$(($(wc -l <"$example") - 1))
rows_out=$(($(wc -l <"$tmp/out.csv") - 1))
[ "$rows_in" = "$rows_out" ] || fail "$rows_out rows written for $rows_in read"
paste -d '\n' <(tail -n +2 "$example") <(tail -n +2 "$tmp/out.csv") | while IFS= read -r was && IFS= read -r now; do
    [[ $now == "${was%$'\r'};"* ]] || { echo "FAIL: row '$was' written as '$now'" >&2; exit 1; }
done || failures=$((failures + 1))
head -c 3 "$tmp/out.csv" | cmp -s - <(printf '\xef\xbb\xbf') || fail "the byte-order mark is lost"
grep -q $'\r$' "$tmp/out.csv" || fail "the CR LF line ends are lost"

# The example's first patient with an age instead of the birth date (its age moves with the
# calendar): man of 50, 140, 220/45, 150, smoker.
sed '1s/Data di nascita/Età/; 2s/15\/03\/1976/50/' "$example" >"$tmp/ages.csv"
first=$(elenco "$tmp/ages.csv" | sed -n 2p | tr -d '\r')
expected_tail=';11,08;23,41;145;sì;oltre 74 anni;6,2;II;'
[[ $first == *"$expected_tail" ]] || fail "the first patient's added columns: '$first'"

# The same list with LF line ends and in Windows-1252: the same rows, written back its own way.
tr -d '\r' <"$example" | tail -c +4 | iconv -f UTF-8 -t WINDOWS-1252 >"$tmp/latin.csv"
elenco "$tmp/latin.csv" >"$tmp/latin-out.csv" || fail "exit code $? on the Windows-1252 list"
iconv -f WINDOWS-1252 -t UTF-8 "$tmp/latin-out.csv" | cmp -s - <(tail -c +4 "$tmp/out.csv" | tr -d '\r') \
    || fail "the Windows-1252 list is not scored and written back as the UTF-8 one"

# Files that are no list: exit 2, the window's message, nothing written.
refused() {
    local message=$1 out=$tmp/refused.csv status=0
    shift
    rm -f "$out"
    elenco "$@" >"$out" 2>"$tmp/err" || status=$?
    [ "$status" = 2 ] || fail "exit code $status, not 2, for: $message"
    grep -qF "$message" "$tmp/err" || fail "'$message' not said: $(cat "$tmp/err")"
    [ ! -s "$out" ] || fail "something written for: $message"
}
sed '1s/;PAS;/;Pressione;/' "$example" >"$tmp/no-systolic.csv"
refused "Nel file manca la colonna della pressione sistolica (sistolica, PAS)." "$tmp/no-systolic.csv"
printf 'sesso;eta\n\0\n' >"$tmp/binary.csv"
refused "Il file non è un file di testo." "$tmp/binary.csv"
refused "Impossibile leggere il file $tmp/none.csv." "$tmp/none.csv"
cp "$example" "$tmp/same.csv"
refused "Il file da scrivere è quello letto" "$tmp/same.csv" "$tmp/same.csv"
cmp -s "$tmp/same.csv" "$example" || fail "the file read was overwritten"

[ "$failures" -eq 0 ] || exit 1
echo "dovrina-elenco: passed"
