#!/usr/bin/env bash
# The pointer rests on the age field, the cholesterol field, a value label and a bar of the scale:
# each time a tooltip window appears beside it, and goes when the pointer leaves the window. Which
# text each shows is checked inside each front end's own tests; here, that real pointer moves show
# one at all.
# Usage: hints_e2e.sh DOVRINA XWD_PIXEL
set -euo pipefail

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=pixels.sh
source "$(dirname "$0")/pixels.sh"

check_on_display 1024x768x24 2 2 "DOVRINA XWD_PIXEL" "$@"
export QT_QPA_PLATFORM=xcb
start_for_pixels "$2" "$3" 1

# viewable_popups: the viewable top-level windows other than the program's, one "X Y W H" a line.
viewable_popups() {
    local w info
    for w in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
        [ "$((w))" -ne "$((wid))" ] || continue
        info=$(xwininfo -id "$w" 2>/dev/null) || continue
        grep -q IsViewable <<<"$info" || continue
        awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
            /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }' <<<"$info"
    done
}

# rest_on WHAT X Y: the pointer to client (X,Y); a tooltip must show within 5 s, within 80 px of it.
rest_on() {
    local what=$1 x=$2 y=$(($3 + offset)) px py popup found=
    xdotool mousemove --window "$wid" "$((x + 1))" "$y"
    sleep 0.1
    xdotool mousemove --window "$wid" "$x" "$y"
    eval "$(xdotool getmouselocation --shell | sed -n 's/^X=/px=/p; s/^Y=/py=/p')"
    for _ in $(seq 50); do
        while read -r popup; do
            [ -n "$popup" ] || continue
            read -r pxl pyt pw ph <<<"$popup"
            if ((pw > 10 && ph > 8 && pxl < px + 80 && pxl + pw > px - 80 && pyt < py + 80 && pyt + ph > py - 80)); then
                found=1
                break 2
            fi
        done < <(viewable_popups)
        sleep 0.1
    done
    [ -n "$found" ] || fail "no tooltip beside the pointer resting on $what"
    # Away from the window: the tooltip goes.
    xdotool mousemove 1000 740
    for _ in $(seq 50); do
        [ -n "$(viewable_popups)" ] || return 0
        sleep 0.1
    done
    fail "the tooltip over $what stayed after the pointer left"
}

rest_on "the age field" 20 30
rest_on "the cholesterol field" 164 30
rest_on "the kPa value label" 113 22
rest_on "the red bar" 200 257

close_with_f12
passed "e2e hints"
