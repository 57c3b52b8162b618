#!/usr/bin/env bash
# Starts the real calculator at twice the size (QT_SCALE_FACTOR=2) on a fresh Xvfb large enough for
# it, and requires the window, the bars, the marker and the scale's text at twice their places and
# sizes; then closes it with F12 and requires exit code 0.
# Usage: scaling_e2e.sh DOVRINA XWD_PIXEL
#   DOVRINA_SCALED_SIZE=any leaves the window's outer size unchecked (a Windows program under Wine:
#   its frame is the system's).
set -euo pipefail

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=pixels.sh
source "$(dirname "$0")/pixels.sh"

# The window stands at 414,282 and is 884 x 664: a screen of 1024 x 768 would cut it off.
check_on_display 2048x1536x24 2 2 "DOVRINA XWD_PIXEL" "$@"
dovrina=$2
pixel=$3
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 LC_ALL=C.UTF-8 LANG=C.UTF-8

scratch
start_dovrina "$dovrina"
eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
# No window manager: the outer size is the window's own, 442 x 332 at scale 1.
if [ "${DOVRINA_SCALED_SIZE:-}" != any ]; then
    [ "$WIDTH" -eq 884 ] && [ "$HEIGHT" -eq 664 ] || fail "window of ${WIDTH} x ${HEIGHT}, expected 884 x 664"
fi

find_client_offset 2

# Device pixels of the client area from here on: twice the designed coordinates.
lime=(0 255 0)
yellow=(255 255 0)
red=(255 0 0)

expect "lime bar, bottom row" 16 527 "${lime[@]}"
expect "lime bar, right of the marker" 100 514 "${lime[@]}"
expect "lime bar, last column the yellow leaves" 159 514 "${lime[@]}"
expect "yellow bar over the green's last 6 px" 160 514 "${yellow[@]}"
expect "yellow bar, top row" 200 502 "${yellow[@]}"
expect "yellow bar, bottom row" 200 527 "${yellow[@]}"
expect "yellow bar, right end" 239 514 "${yellow[@]}"
expect "red bar, left end" 240 514 "${red[@]}"
expect "red bar, top row" 400 502 "${red[@]}"
expect "red bar, bottom row" 400 527 "${red[@]}"
expect "red bar, right end" 781 514 "${red[@]}"
expect_not "past the red bar" 782 514 "${red[@]}"
expect_not "above the bars" 400 501 "${red[@]}"
expect_not "below the bars" 400 528 "${red[@]}"

# The marker at its designed Left 8: its 2 px outline at client x 9-10 and 23-24, y 249-250 and
# 263-264 becomes 4 px at x 18-21 and 46-49, y 498-501 and 526-529.
expect "marker outline over the lime bar, left side" 18 514 0 0 0
expect "marker outline over the lime bar, left side" 21 514 0 0 0
expect "marker outline over the lime bar, right side" 49 514 0 0 0
expect "marker outline above the bars" 34 498 0 0 128
expect "marker outline below the bars" 34 529 0 0 128
expect "marker inside, lime showing through" 34 514 "${lime[@]}"
expect "marker inside, lime showing through" 23 506 "${lime[@]}"

# Text: the blue title (client y 232-244, 464-489 here) must be drawn at twice its size. A face
# that cannot scale draws its glyphs at their own size at scaled places: 6 px high, not 15.
points=()
for ((y = 464; y < 490; y++)); do
    for ((x = 200; x < 600; x += 2)); do
        points+=("$x,$((y + offset))")
    done
done
height=$("$pixel" "$tmp/window.xwd" "${points[@]}" | awk -v per_row=200 '
    $0 == "0 0 255" { row = int((NR - 1) / per_row); if (top == "") top = row; bottom = row }
    END { print (top == "" ? 0 : bottom - top + 1) }')
[ "$height" -ge 13 ] || fail "the title's letters are $height px high: not scaled"

# The scale numbers keep their places under the bars: "0", "20", "30", "50", "75" and "100" start
# at client x 8, 74, 116, 188, 287 and 377, here twice that, give or take 4 px of the face's own.
# Each column of the numbers' rows (client y 264-277) is ink where any pixel in it is dark.
points=()
for ((x = 0; x < 866; x++)); do
    for ((y = 528; y < 556; y++)); do
        points+=("$x,$((y + offset))")
    done
done
starts=$("$pixel" "$tmp/window.xwd" "${points[@]}" | awk -v rows=28 '
    { x = int((NR - 1) / rows); if ($1 + $2 + $3 < 384) ink[x] = 1 }
    END {
        last = -100
        # Digits of one number stand less than 12 px apart, numbers at least 60.
        for (x = 0; x < 866; x++) if (x in ink) { if (x - last > 12) printf "%d ", x; last = x }
    }')
read -r -a starts <<<"$starts"
expected_starts=(16 148 232 376 574 754)
if [ "${#starts[@]}" -ne ${#expected_starts[@]} ]; then
    fail "scale numbers start at x ${starts[*]}; expected about ${expected_starts[*]}"
else
    for i in "${!expected_starts[@]}"; do
        d=$((starts[i] - expected_starts[i]))
        [ "$d" -ge -4 ] && [ "$d" -le 4 ] \
            || fail "scale number $((i + 1)) starts at x ${starts[i]}, expected about ${expected_starts[i]}"
    done
fi

close_with_f12

passed "e2e scaling"
