#!/usr/bin/env bash
# dovrina-elenco on a generated list of made-up patients (1,000,000 by default): rows scored per
# second (goal: at least 500,000) and its time against reading and writing the same file back
# unscored (elenco_baseline; goal: at most 2x), the median of 3 runs each; and its peak memory on
# the whole list against a tenth of it (streaming: flat). The list is generated in a folder of the
# bench's own, removed at the end.
# Usage: bench/elenco.sh BUILD_DIR [ROWS]
set -euo pipefail

build=$1
rows=${2:-1000000}
elenco=$build/src/cli/dovrina-elenco
baseline=$build/bench/elenco_baseline
for program in "$elenco" "$baseline"; do
    [ -x "$program" ] || { echo "no $program: build it first (make bench)" >&2; exit 2; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 - "$tmp/list.csv" "$rows" <<'PY'
import random, sys
path, rows = sys.argv[1], int(sys.argv[2])
r = random.Random(7)
with open(path, "w", newline="", encoding="utf-8") as f:
    f.write("Codice;Cognome;Sesso;Età;PAS;Colesterolo totale;HDL;Trigliceridi;Fumo;Diabete;IVS;"
            "Cardiopatia ischemica;Terapia antipertensiva\r\n")
    for i in range(rows):
        f.write(f"{i};Cognome{i};{r.choice('MF')};{r.randint(30, 75)};{r.randint(90, 210)};{r.randint(130, 330)};"
                f"{r.randint(20, 100)};{r.randint(50, 500)};{r.choice(['sì', 'no', 'no'])};{r.choice(['sì', 'no', 'no', 'no'])};"
                f"no;no;{r.choice(['sì', 'no'])}\r\n")
PY
head -n $((rows / 10 + 1)) "$tmp/list.csv" >"$tmp/tenth.csv"

# median_seconds COMMAND...: the median wall time of 3 runs.
median_seconds() {
    local times=()
    for _ in 1 2 3; do
        local start end
        start=$(date +%s.%N)
        "$@" >/dev/null
        end=$(date +%s.%N)
        times+=("$(python3 -c "print($end - $start)")")
    done
    printf '%s\n' "${times[@]}" | sort -g | sed -n 2p
}
# peak_kib COMMAND...: the peak resident memory of one run.
peak_kib() {
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1
}

scored=$(median_seconds "$elenco" "$tmp/list.csv" "$tmp/out.csv")
plain=$(median_seconds "$baseline" "$tmp/list.csv" "$tmp/plain.csv")
per_second=$(python3 -c "print(int($rows / $scored))")
ratio=$(python3 -c "print(round($scored / $plain, 2))")
whole=$(peak_kib "$elenco" "$tmp/list.csv" "$tmp/out.csv")
tenth=$(peak_kib "$elenco" "$tmp/tenth.csv" "$tmp/out.csv")
verdict() { python3 -c "print('met' if $1 else 'NOT met')"; }
printf 'dovrina-elenco, %d rows: %.2f s, %d rows/s (goal >= 500000: %s)\n' "$rows" "$scored" "$per_second" \
    "$(verdict "$per_second >= 500000")"
printf 'read and written back unscored: %.2f s; scored/unscored %.2fx (goal <= 2: %s)\n' "$plain" "$ratio" \
    "$(verdict "$ratio <= 2")"
printf 'peak memory: %d KiB for %d rows, %d KiB for %d (flat: %s)\n' "$whole" "$rows" "$tenth" $((rows / 10)) \
    "$(verdict "$whole <= $tenth * 1.2")"
