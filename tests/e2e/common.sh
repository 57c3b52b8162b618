# Shared by the end-to-end scripts: start the program on the display and find its window.
# Sets pid (the program) and wid (its window); the EXIT trap ends a program left running.

pid=
cleanup_program() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
    fi
}

die() {
    echo "FAIL: $*" >&2
    exit 1
}

# start_dovrina BINARY: the outer timeout only keeps a program that ignores F12 from hanging.
start_dovrina() {
    timeout 60 "$1" &
    pid=$!
    local ids
    ids=$(timeout 30 xdotool search --sync --onlyvisible --name "Dovrina 1.1") \
        || die "no window named 'Dovrina 1.1' within 30 s"
    wid=${ids%%$'\n'*}
    timeout 10 xdotool windowfocus --sync "$wid" || die "the window did not take the focus"
}

# close_with_f12: presses F12 and requires exit code 0. Press only: the window is gone by the
# release, which would then find no window (BadWindow).
close_with_f12() {
    xdotool keydown --window "$wid" F12
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -ne 124 ] || die "still running 60 s after start: F12 did not close it"
    [ "$status" -eq 0 ] || die "exit code after F12: $status"
}
