#!/usr/bin/env bash
# The bold faces stay bold at a high dpi: starts the Windows program (under Wine at the dpi the
# caller set) and requires the strokes of the scale's blue bold title to be thick. A regular face
# at 192 dpi draws stems of 1-2 px, a bold one of 3 px and more; the test takes the commonest
# width of the title's horizontal runs of blue, which the stems dominate. Then closes with F12.
# Usage: bold_e2e.sh DOVRINA XWD_PIXEL SCALE MIN_STROKE
#   DOVRINA_SCREENSHOT=FILE keeps the window's screenshot (xwd) there.
set -euo pipefail

# shellcheck source=../common.sh
source "$(dirname "$0")/../common.sh"
# shellcheck source=../pixels.sh
source "$(dirname "$0")/../pixels.sh"

check_on_display 2048x1536x24 4 4 "DOVRINA XWD_PIXEL SCALE MIN_STROKE" "$@"
scale=$4
min_stroke=$5
export LC_ALL=C.UTF-8 LANG=C.UTF-8
start_for_pixels "$2" "$3" "$scale"
[ -z "${DOVRINA_SCREENSHOT:-}" ] || cp "$tmp/window.xwd" "$DOVRINA_SCREENSHOT"

# The title (Label7) spans client x 8-393, y 232-245 at 96 dpi: every pixel of it, row by row.
x0=$((8 * scale))
x1=$((393 * scale))
points=()
for ((y = 232 * scale; y < 246 * scale; y++)); do
    for ((x = x0; x < x1; x++)); do
        points+=("$x,$((y + offset))")
    done
done
read -r runs stroke < <("$pixel" "$tmp/window.xwd" "${points[@]}" | awk -v width=$((x1 - x0)) '
    function close_run() { if (run > 0) { count[run]++; runs++ } run = 0 }
    { if ((NR - 1) % width == 0) close_run(); if ($0 == "0 0 255") run++; else close_run() }
    END {
        close_run()
        for (w in count) if (count[w] > best || (count[w] == best && w + 0 > mode)) { best = count[w]; mode = w + 0 }
        print runs + 0, mode + 0
    }')
echo "title: $runs runs of blue, commonest width $stroke px"
[ "$runs" -ge 100 ] || fail "the title is missing: $runs runs of blue"
[ "$stroke" -ge "$min_stroke" ] || fail "the title's strokes are $stroke px wide: not bold (at least $min_stroke)"

close_with_f12

passed "e2e bold"
