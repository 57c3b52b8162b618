#!/usr/bin/env bash
# Starts the real calculator on a fresh Xvfb, reads the risk scale's colours from a screenshot of
# its window, then closes it with F12 and requires exit code 0.
# Usage: window_e2e.sh DOVRINA XWD_PIXEL
set -euo pipefail

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=pixels.sh
source "$(dirname "$0")/pixels.sh"

check_on_display 1024x768x24 2 2 "DOVRINA XWD_PIXEL" "$@"
export QT_QPA_PLATFORM=xcb
start_for_pixels "$2" "$3" 1

lime=(0 255 0)
yellow=(255 255 0)
red=(255 0 0)

expect "lime bar, bottom row" 8 263 "${lime[@]}"
expect "lime bar, right of the marker" 50 257 "${lime[@]}"
expect "lime bar, last column the yellow leaves" 79 257 "${lime[@]}"
expect "yellow bar over the green's last 3 px" 80 257 "${yellow[@]}"
expect "yellow bar, top row" 100 251 "${yellow[@]}"
expect "yellow bar, bottom row" 100 263 "${yellow[@]}"
expect "yellow bar, right end" 119 257 "${yellow[@]}"
expect "red bar, left end" 120 257 "${red[@]}"
expect "red bar, top row" 200 251 "${red[@]}"
expect "red bar, bottom row" 200 263 "${red[@]}"
expect "red bar, right end" 390 257 "${red[@]}"
expect_not "past the red bar" 391 257 "${red[@]}"
expect_not "above the bars" 200 250 "${red[@]}"
expect_not "below the bars" 200 264 "${red[@]}"
expect_not "below the bars" 50 264 "${lime[@]}"

# The marker at its designed Left 8 frames client x 9..24, y 249..264, drawn with AND: its navy
# outline turns black over the bars, and its white inside lets the bar show through.
expect "marker outline over the lime bar, left side" 9 257 0 0 0
expect "marker outline over the lime bar, right side" 24 257 0 0 0
expect "marker outline above the bars" 17 249 0 0 128
expect "marker outline below the bars" 17 264 0 0 128
expect "marker inside, lime showing through" 17 257 "${lime[@]}"

close_with_f12

# Xvfb has no window manager and this xdotool can only destroy a window (windowclose), not ask it
# to close: closing by the close box is not tried here.
passed "e2e window"
