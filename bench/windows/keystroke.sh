#!/usr/bin/env bash
# Runs keystroke_bench.exe under Wine on a display of its own, in the build's prefix, and stops the
# prefix's Wine processes before the display goes.
# usage: bench/windows/keystroke.sh [WINDOWS_BUILD] [ARGS...]   (default: build/windows; ARGS go to
#        the bench, e.g. --rounds 5 --pairs 100)
set -euo pipefail

if [ -z "${DOVRINA_BENCH_ON_DISPLAY:-}" ]; then
    DOVRINA_BENCH_ON_DISPLAY=1 exec "$(dirname "$0")/../../scripts/on-private-display" "$0" "$@"
fi

win=$(realpath "${1:-build/windows}")
shift || true
bench=$win/bench/keystroke_bench.exe
[ -e "$bench" ] || { echo "keystroke.sh: $bench is missing: build keystroke_bench (windows preset)" >&2; exit 1; }

export WINEPREFIX=$win/wineprefix
trap 'wineserver -k 2>/dev/null || true; wineserver --wait 2>/dev/null || true' EXIT
"$win/wine-run" "$bench" "$@"
