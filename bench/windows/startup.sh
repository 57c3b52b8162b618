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

# The rounds and their statistics, shared with bench/startup.sh.
# shellcheck source=bench/startup_common.sh
source "$(dirname "$0")/../startup_common.sh"
timeout=60
dovrina_cmd=(wine "$dovrina")
bare_cmd=(wine "$bare")
# The first starts read the DLLs and fonts from disk and bring the desktop up: not counted.
measure 2 "$rounds"
report "Windows start-up to the first mapped window: $rounds rounds, $(wine --version) on Xvfb $DISPLAY 1024x768x24, no window manager, wineserver and desktop running"
