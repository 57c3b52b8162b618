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

# The rounds and their statistics, shared with bench/windows/startup.sh.
# shellcheck source=bench/startup_common.sh
source "$(dirname "$0")/startup_common.sh"
# Printing is a module loaded on the first print: the window a user waits for is the bare one's
# but for its controls.
goal=1.05
timeout=30
dovrina_cmd=("$dovrina")
bare_cmd=("$bare")
# The first start of each reads the libraries and fonts from disk: not counted.
measure 1 "$rounds"
report "start-up to the first mapped window: $rounds rounds, Xvfb $DISPLAY 1024x768x24, no window manager"
