#!/usr/bin/env bash
# The calculator keeps nothing and talks to no network: run under strace on a fresh Xvfb while a
# patient is typed and the report copied, then closed with F12. Fails on any internet socket, and
# on any file the program or its libraries open, create, rename or remove for writing, but for the
# exceptions listed below with their reasons.
# Usage: no_io_e2e.sh DOVRINA
set -euo pipefail

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

check_on_display 1024x768x24 1 1 DOVRINA "$@"
dovrina=$2
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8
# LeakSanitizer cannot run under a tracer; the other end-to-end tests check for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

scratch
program=
# strace ended alone would leave the program running, untraced.
end_program() {
    if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then
        kill "$program"
    fi
}
at_exit end_program

# A desktop session has its runtime directory; without one Qt would create /tmp/runtime-$USER.
mkdir -m 0700 "$tmp/runtime"
export XDG_RUNTIME_DIR=$tmp/runtime

log=$tmp/strace.log
calls=open,openat,openat2,creat,rename,renameat,renameat2,mkdir,mkdirat,unlink,unlinkat,rmdir
calls+=,link,linkat,symlink,symlinkat,truncate,socket,connect
# As start_dovrina does, with the timeout inside the trace: strace ends with the program, and
# passes on its exit code.
strace -f -qq -e trace="$calls" -o "$log" -- timeout 60 "$dovrina" &
pid=$!
find_window 60
program=$(xdotool getwindowpid "$wid")
focus_window

type_fields 50 140 220 45 150
keys ctrl+c
copied=
for _ in $(seq 50); do
    copied=$(clipboard)
    [ -z "$copied" ] || break
    sleep 0.1
done
[ "${copied%%$'\r'*}" = "Stima rischio CV a 5  anni : 5.57" ] \
    || die "the copied report does not start as expected: ${copied:0:60}"

close_with_f12
grep -q 'X11-unix' "$log" || die "strace saw no connection to the X server: nothing was traced"

# Internet sockets, made or connected (X and the name service cache use local sockets).
if grep -E '^[0-9]+ +(socket\((AF|PF)_INET6?,|connect\(.*sa_family=AF_INET6?,)' "$log" >"$tmp/net"; then
    fail "internet sockets:"
    cat "$tmp/net" >&2
fi

# Opened for writing, created, renamed, linked, truncated or removed, whether or not it succeeded.
grep -E '^[0-9]+ +(open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND)' "$log" >"$tmp/writes" \
    || true
changes='creat|rename|renameat2?|mkdir|mkdirat|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|truncate'
grep -E "^[0-9]+ +($changes)\\(" "$log" >>"$tmp/writes" || true

# The exceptions, each seen in a traced run, and why it is not the program keeping anything.
exceptions=(
    # libdbus, asked by Qt for a session bus where there is none, forks to start one with
    # dbus-launch; the child points its standard streams at /dev/null first. Nothing is stored.
    'openat\(AT_FDCWD, "/dev/null", O_RDWR\)'
    # Qt makes sure its runtime directory exists before it uses it: the one set above, so the
    # call fails with EEXIST and creates nothing.
    "mkdir\\(\"${XDG_RUNTIME_DIR//./\\.}\", 0700\\) += -1 EEXIST"
)
unexpected=$(grep -v -E "$(
    IFS='|'
    echo "${exceptions[*]}"
)" "$tmp/writes" || true)
if [ -n "$unexpected" ]; then
    fail "files written, created, renamed or removed:"
    echo "$unexpected" >&2
fi

echo "$(wc -l <"$log") calls traced"
passed "e2e no I/O"
