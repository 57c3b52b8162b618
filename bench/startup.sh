#!/usr/bin/env bash
# Start-up of the real program against a bare Qt window, as whole processes on one Xvfb with no
# window manager: each run is timed by map_watch from the spawn to the MapNotify of the program's
# top-level window, with the peak resident memory at that moment and the CPU time used by then.
# The two programs alternate in every round (which goes first alternates too), so drift falls on
# both alike. Prints the medians and the ratios dovrina/bare; the goal is on wall time and memory,
# the CPU time tells, on a busy machine, whether a difference in wall time is the program's own.
#
# usage: bench/startup.sh [BUILD_DIR] [ROUNDS]     (defaults: build/ci, 20)
set -euo pipefail

# A desktop session has a D-Bus session bus. Without one, every Qt program that starts tries to
# launch one (dbus-launch --autolaunch) and fails: noise that no user sees.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi

# Its own display, which the runs share with nothing else.
if [ -z "${DOVRINA_BENCH_ON_DISPLAY:-}" ]; then
    DOVRINA_BENCH_ON_DISPLAY=1 exec "$(dirname "$0")/../scripts/on-private-display" "$0" "$@"
fi

build=${1:-build/ci}
rounds=${2:-20}
dovrina=$build/src/dovrina
bare=$build/bench/bare_window
watch=$build/bench/map_watch
for f in "$dovrina" "$bare" "$watch"; do
    [ -x "$f" ] || {
        echo "startup.sh: $f is missing: build the targets Dovrina, bare_window and map_watch" >&2
        exit 1
    }
done

tmp=$(mktemp -d)
cleanup() {
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# As in a desktop session; without it Qt warns on every start.
mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR="$tmp/runtime"

# run NAME PROGRAM: one start-up, its "wall_ms peak_kb cpu_ms" appended to $tmp/NAME.
run() {
    "$watch" --timeout 30 --cpu "$2" >>"$tmp/$1" 2>>"$tmp/programs.log" || {
        echo "startup.sh: the run of $2 failed:" >&2
        tail -n 20 "$tmp/programs.log" >&2
        exit 1
    }
}

# The first start of each reads the libraries and fonts from disk: not counted.
run warmup "$dovrina"
run warmup "$bare"
for ((r = 1; r <= rounds; r++)); do
    if ((r % 2)); then
        run dovrina "$dovrina"
        run bare "$bare"
    else
        run bare "$bare"
        run dovrina "$dovrina"
    fi
done

# median FILE COLUMN
median() {
    cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# spread FILE COLUMN: "min-max"
spread() {
    cut -d' ' -f"$2" "$1" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%g-%g", lo, hi }'
}

echo "start-up to the first mapped window: $rounds rounds, Xvfb $DISPLAY 1024x768x24, no window manager"
echo "medians (min-max):"
for name in dovrina bare; do
    printf '%-8s wall %6.1f ms (%s)   peak RSS %6.0f kB (%s)   CPU %6.1f ms (%s)\n' "$name" \
        "$(median "$tmp/$name" 1)" "$(spread "$tmp/$name" 1)" \
        "$(median "$tmp/$name" 2)" "$(spread "$tmp/$name" 2)" \
        "$(median "$tmp/$name" 3)" "$(spread "$tmp/$name" 3)"
done
awk -v dw="$(median "$tmp/dovrina" 1)" -v bw="$(median "$tmp/bare" 1)" \
    -v dm="$(median "$tmp/dovrina" 2)" -v bm="$(median "$tmp/bare" 2)" \
    -v dc="$(median "$tmp/dovrina" 3)" -v bc="$(median "$tmp/bare" 3)" 'BEGIN {
    w = dw / bw; m = dm / bm
    printf "ratio dovrina/bare: wall %.2fx, peak memory %.2fx (CPU %.2fx)\n", w, m, dc / bc
    printf "goal <= 1.10x: wall %s, peak memory %s\n", (w <= 1.10 ? "met" : "NOT met"), (m <= 1.10 ? "met" : "NOT met")
}'
