#!/usr/bin/env bash
# A drag of selected report text that leaves the report fast, as a flick of the mouse does, and
# ends on a field: the window must not stay in the drag afterwards (it took every later click and
# key, F12 included), and F12 closes it with exit code 0.
# Usage: drag_e2e.sh DOVRINA
set -euo pipefail

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

check_on_display 1024x768x24 1 1 DOVRINA "$@"
dovrina=$2
export QT_QPA_PLATFORM=xcb

scratch
start_dovrina "$dovrina"

# Window coordinates: inside the report's first line, and the age field.
from=(253 141)
to=(13 49)
xdotool mousemove --window "$wid" "${from[@]}" click 1
xdotool type --delay 10 "uno due tre quattro cinque sei sette otto"
keys ctrl+a
# Past the double-click time, so the press is a fresh one on the selection.
sleep 0.6
xdotool mousemove --window "$wid" "${from[@]}" mousedown 1
# Slow enough that the report's auto-scroll timer (100 ms) fires while the button is held outside.
for step in 1 2 3 4; do
    xdotool mousemove --window "$wid" $((from[0] + (to[0] - from[0]) * step / 4)) \
        $((from[1] + (to[1] - from[1]) * step / 4)) sleep 0.05
done
xdotool mouseup 1
sleep 1

# A drag in progress shows its icon in a window of its own.
others=()
for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    [ "$w" != "$wid" ] || continue
    geometry=$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: //p')
    [ "$geometry" != 1024x768 ] || continue # the root window
    others+=("'$(xdotool getwindowname "$w")' $geometry")
done
[ ${#others[@]} -eq 0 ] || fail "windows still shown after the drag ended: ${others[*]}"

close_with_f12
passed "e2e drag"
