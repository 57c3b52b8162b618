# shellcheck shell=bash disable=SC2154  # the caller sets watch, tmp, timeout, dovrina_cmd, bare_cmd
# Sourced by bench/startup.sh and bench/windows/startup.sh: the interleaved start-up rounds and
# their statistics, alike for both programs. The caller sets `watch` (map_watch), `tmp` (a scratch
# directory), `timeout` (seconds for one start) and the arrays `dovrina_cmd` and `bare_cmd` (what
# map_watch starts for each side).

# run NAME COMMAND...: one start-up, its "wall_ms peak_kb cpu_ms" appended to $tmp/NAME.
run() {
    local name=$1
    shift
    "$watch" --timeout "$timeout" --cpu "$@" >>"$tmp/$name" 2>>"$tmp/programs.log" || {
        echo "$(basename "$0"): the run of $* failed:" >&2
        tail -n 20 "$tmp/programs.log" >&2
        exit 1
    }
}

# measure WARMUPS ROUNDS: WARMUPS uncounted starts of each (disk caches), then ROUNDS rounds in
# which both start, which goes first alternating, so drift falls on both alike.
measure() {
    local r
    for ((r = 1; r <= $1; r++)); do
        run warmup "${dovrina_cmd[@]}"
        run warmup "${bare_cmd[@]}"
    done
    for ((r = 1; r <= $2; r++)); do
        if ((r % 2)); then
            run dovrina "${dovrina_cmd[@]}"
            run bare "${bare_cmd[@]}"
        else
            run bare "${bare_cmd[@]}"
            run dovrina "${dovrina_cmd[@]}"
        fi
    done
}

# median FILE COLUMN
median() {
    cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# spread FILE COLUMN: "min-max"
spread() {
    cut -d' ' -f"$2" "$1" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%g-%g", lo, hi }'
}

# report TITLE: the title line, the medians of both sides, the ratios dovrina/bare and the goal
# (the caller's $goal, else 1.10).
report() {
    echo "$1"
    echo "medians (min-max):"
    local name
    for name in dovrina bare; do
        printf '%-8s wall %6.1f ms (%s)   peak RSS %6.0f kB (%s)   CPU %6.1f ms (%s)\n' "$name" \
            "$(median "$tmp/$name" 1)" "$(spread "$tmp/$name" 1)" \
            "$(median "$tmp/$name" 2)" "$(spread "$tmp/$name" 2)" \
            "$(median "$tmp/$name" 3)" "$(spread "$tmp/$name" 3)"
    done
    awk -v dw="$(median "$tmp/dovrina" 1)" -v bw="$(median "$tmp/bare" 1)" \
        -v dm="$(median "$tmp/dovrina" 2)" -v bm="$(median "$tmp/bare" 2)" \
        -v dc="$(median "$tmp/dovrina" 3)" -v bc="$(median "$tmp/bare" 3)" -v goal="${goal:-1.10}" 'BEGIN {
        w = dw / bw; m = dm / bm
        printf "ratio dovrina/bare: wall %.2fx, peak memory %.2fx (CPU %.2fx)\n", w, m, dc / bc
        printf "goal <= %.2fx: wall %s, peak memory %s\n", goal, (w <= goal ? "met" : "NOT met"), (m <= goal ? "met" : "NOT met")
    }'
}
