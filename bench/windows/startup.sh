#!/usr/bin/env bash
# Start-up of the Windows program under Wine against a bare Win32 window, as whole processes on one
# Xvfb with no window manager, timed by map_watch (from the Linux build: Wine's windows are X windows)
# from the spawn to the MapNotify of the program's top-level window, with the peak resident memory
# at that moment and the CPU time used by then. One wineserver runs for all the rounds (-p), and one
# idle Wine process keeps the desktop (explorer.exe) up between them: neither side pays for starting
# those, which a user's session has running already. The two programs alternate in every round
# (which goes first alternates too). Prints the medians and the ratios dovrina/bare.
#
# usage: bench/windows/startup.sh [WINDOWS_BUILD] [LINUX_BUILD] [ROUNDS]
#        (defaults: build/windows, build/ci, 20)
#   DOVRINA_EXE=FILE times another build of the program (an experiment) against the same bare window.
set -euo pipefail

# Its own display, which the runs share with nothing else.
if [ -z "${DOVRINA_BENCH_ON_DISPLAY:-}" ]; then
    DOVRINA_BENCH_ON_DISPLAY=1 exec "$(dirname "$0")/../../scripts/on-private-display" "$0" "$@"
fi

win=$(realpath "${1:-build/windows}")
linux=${2:-build/ci}
rounds=${3:-20}
dovrina=${DOVRINA_EXE:-$win/src/dovrina.exe}
bare=$win/bench/bare_window.exe
watch=$linux/bench/map_watch
for f in "$dovrina" "$bare" "$watch" "$win/wine-run"; do
    [ -e "$f" ] || {
        echo "startup.sh: $f is missing: build Dovrina and bare_window (windows preset)" \
            "and map_watch (ci preset)" >&2
        exit 1
    }
done

# The build's own prefix, made by its wine-run on first use.
export WINEPREFIX=$win/wineprefix WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES=mscoree,mshtml=
"$win/wine-run" cmd /c exit 0 >/dev/null 2>&1
# A server left from elsewhere would hold its desktop on another display.
wineserver -k 2>/dev/null || true
wineserver --wait

tmp=$(mktemp -d)
keep=
cleanup() {
    [ -z "$keep" ] || kill "$keep" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    wineserver --wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

wineserver -p
# The desktop lives while a program of the session does: this one waits, windowless, on its queue.
wine "$bare" --idle >/dev/null 2>&1 &
keep=$!

# run NAME PROGRAM: one start-up, its "wall_ms peak_kb cpu_ms" appended to $tmp/NAME.
run() {
    "$watch" --timeout 60 --cpu wine "$2" >>"$tmp/$1" 2>>"$tmp/programs.log" || {
        echo "startup.sh: the run of $2 failed:" >&2
        tail -n 20 "$tmp/programs.log" >&2
        exit 1
    }
}

# The first starts read the DLLs and fonts from disk and bring the desktop up: not counted.
for _ in 1 2; do
    run warmup "$dovrina"
    run warmup "$bare"
done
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

echo "Windows start-up to the first mapped window: $rounds rounds, $(wine --version) on Xvfb $DISPLAY" \
    "1024x768x24, no window manager, wineserver and desktop running"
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
