# Shared by the screenshot checks (window, hints, scaling, bold), after common.sh: where the client
# area starts in a screenshot and what colour its pixels are. Needs $pixel (xwd_pixel), $tmp and $wid.

# find_client_offset SCALE: the client area starts below the menu bar, whose height depends on the
# fonts; the first row where the lime bar starts (background just left of it, lime still at the
# yellow's start) is client y 251 times SCALE. Sets offset and leaves the screenshot in
# $tmp/window.xwd; retrying on fresh screenshots also waits for the first paint.
find_client_offset() {
    local scale=$1 height left top
    height=$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p')
    left=$((8 * scale))
    top=$((251 * scale))
    offset=
    for _ in $(seq 100); do
        xwd -id "$wid" -silent >"$tmp/window.xwd" || die "xwd could not dump the window"
        local points=() colours y
        for ((y = 0; y < height; y++)); do
            points+=("$((left - 1)),$y" "$left,$y" "$((80 * scale - 1)),$y")
        done
        mapfile -t colours < <("$pixel" "$tmp/window.xwd" "${points[@]}")
        [ ${#colours[@]} -eq ${#points[@]} ] || die "xwd_pixel could not read the screenshot"
        for ((y = 0; y < height; y++)); do
            if [ "${colours[3 * y]}" != "0 255 0" ] && [ "${colours[3 * y + 1]}" = "0 255 0" ] \
                && [ "${colours[3 * y + 2]}" = "0 255 0" ]; then
                offset=$((y - top))
                break 2
            fi
        done
        sleep 0.2
    done
    [ -n "$offset" ] || die "no lime bar starting at x $left anywhere in the window"
    [ "$offset" -ge 0 ] || die "the lime bar starts $((-offset)) px above its place (y $top below the menu bar)"
    echo "menu bar: $offset px"
}

# start_for_pixels DOVRINA XWD_PIXEL SCALE: starts it with a scratch directory for the screenshots,
# read by XWD_PIXEL (sets pixel), and finds where its client area starts (find_client_offset).
start_for_pixels() {
    pixel=$2
    scratch
    start_dovrina "$1"
    find_client_offset "$3"
}

# Pixels of the last screenshot, in client coordinates.
at() {
    "$pixel" "$tmp/window.xwd" "$1,$(($2 + offset))"
}
# expect WHAT X Y R G B
expect() {
    local seen
    seen=$(at "$2" "$3")
    [ "$seen" = "$4 $5 $6" ] || fail "$1 at client ($2,$3): expected $4 $5 $6, saw $seen"
}
expect_not() {
    local seen
    seen=$(at "$2" "$3")
    [ "$seen" != "$4 $5 $6" ] || fail "$1 at client ($2,$3): did not expect $4 $5 $6"
}
