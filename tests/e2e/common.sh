# Shared by the end-to-end and the package checks, sourced after `set -euo pipefail`: failing and
# counting failures, a fresh display, starting the program there, finding its window, typing into
# it, reading the clipboard and closing it with F12. The EXIT trap ends a program left running
# ($pid), runs what at_exit added and removes the scratch directory ($tmp).

die() {
    echo "FAIL: $*" >&2
    exit 1
}

# usage ARGUMENTS: a wrong call, told how the script is called.
usage() {
    echo "usage: $0 $*" >&2
    exit 2
}

# fail: one check failed; the script goes on to the others and ends with passed.
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# passed WHAT: fails if any check did, else says so for WHAT.
passed() {
    [ "$failures" -eq 0 ] || die "$failures check(s) failed"
    echo "$1: all checks passed"
}

pid=
tmp=
exit_steps=()
# at_exit COMMAND [ARGS...]: run on exit, after the program is ended.
at_exit() {
    exit_steps+=("$(printf '%q ' "$@")")
}
on_exit() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
    fi
    local step
    for step in "${exit_steps[@]}"; do
        eval "$step" || true
    done
    if [ -n "$tmp" ]; then
        rm -rf "$tmp"
    fi
}
trap on_exit EXIT

# scratch: a temporary directory in $tmp, removed on exit.
scratch() {
    tmp=$(mktemp -d)
}

# on_display [--session-bus] SCREEN SCRIPT [ARGS...]: runs `SCRIPT --on-display ARGS...` in place of
# this shell on a fresh Xvfb with one screen of SCREEN (WIDTHxHEIGHTxDEPTH), with a D-Bus session
# bus of its own if asked.
on_display() {
    local bus=()
    if [ "$1" = --session-bus ]; then
        bus=(dbus-run-session --)
        shift
    fi
    local screen=$1 script=$2
    shift 2
    exec "${bus[@]}" "$(dirname "${BASH_SOURCE[0]}")/../../scripts/on-private-display" --screen "$screen" \
        bash "$script" --on-display "$@"
}

# check_on_display [--session-bus] SCREEN MIN MAX USAGE "$@": a check's start. Called as the user
# calls it, requires MIN to MAX arguments (else says USAGE) and runs the script again in place of
# this shell on a fresh display (on_display); there, with --on-display first, it returns.
check_on_display() {
    local bus=()
    if [ "$1" = --session-bus ]; then
        bus=(--session-bus)
        shift
    fi
    local screen=$1 min=$2 max=$3 words=$4
    shift 4
    [ "${1:-}" != --on-display ] || return 0
    [ $# -ge "$min" ] && [ $# -le "$max" ] || usage "$words"
    on_display "${bus[@]}" "$screen" "$0" "$@"
}

# use_locale LOCALE: the program runs in LOCALE, Qt on X. Sets separator to its decimal symbol and
# eol to the clipboard's line break as it reaches X: CR LF, or LF with DOVRINA_CLIPBOARD_EOL=lf
# (Wine).
use_locale() {
    separator=$(LC_ALL=$1 locale decimal_point 2>/dev/null) || true
    [ -n "$separator" ] || die "the locale $1 is not installed: run scripts/install-deps"
    export QT_QPA_PLATFORM=xcb LC_ALL=$1 LANG=$1
    eol=$'\r\n'
    [ "${DOVRINA_CLIPBOARD_EOL:-}" != lf ] || eol=$'\n'
}

# wine_focus_follows_x: under Wine (WINEPREFIX set), the X focus moves its active window only
# without WM_TAKE_FOCUS, which needs a window manager: here there is none, and the checks move the
# focus between windows with xdotool. Elsewhere nothing.
wine_focus_follows_x() {
    [ -n "${WINEPREFIX:-}" ] || return 0
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseTakeFocus /t REG_SZ /d N /f >/dev/null 2>&1 \
        || die "could not set Wine's focus mode"
    wineserver --wait
}

# find_window [SECONDS]: waits for the program's window to show and sets wid. The window is known
# by its title, the program's name and short version, which CTest passes from the project's version.
find_window() {
    local seconds=${1:-30} title=${DOVRINA_WINDOW_TITLE:?"unset: the window title, e.g. 'Dovrina 1.1'"} ids
    ids=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "$title") \
        || die "no window named '$title' within $seconds s"
    wid=${ids%%$'\n'*}
}

# focus_window: Xvfb has no window manager; without the focus the keys would go nowhere.
focus_window() {
    focus "$wid" "the window"
}

# focus WINDOW WHAT: gives WINDOW the focus, or fails saying whether the program had ended.
focus() {
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null && return 0
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null \
        || die "$2 did not take the focus: the program had ended (limit $life s after start)"
    die "$2 did not take the focus"
}

# start_dovrina BINARY [SECONDS]: starts it, waits for its window and gives it the focus; sets pid
# and wid. The limit (60 s unless given) only keeps a program that ignores F12 from hanging: a check
# that takes longer gives its own, or the program is ended under it.
life=60
start_dovrina() {
    life=${2:-60}
    timeout "$life" "$1" &
    pid=$!
    find_window
    focus_window
}

# close_with_f12: presses F12 and requires exit code 0. Press only: the window is gone by the
# release, which would then find no window (BadWindow).
close_with_f12() {
    xdotool keydown --window "$wid" F12
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -ne 124 ] || die "still running $life s after start: F12 did not close it"
    [ "$status" -eq 0 ] || die "exit code after F12: $status"
}

keys() {
    xdotool key --delay 30 "$@"
}

# type_fields VALUE...: types the values into the focused field and the ones after it, Enter
# taking the focus on from each to the next.
type_fields() {
    xdotool type --delay 30 "$1"
    shift
    local value
    for value in "$@"; do
        keys Return
        xdotool type --delay 30 "$value"
    done
}

# first_patient_in_goals: in the focused calculator, the first patient typed (man 50, 140 mmHg,
# 220/45, triglycerides 150, smoker), F5, then F2; sets goals to the goals window ($goals_title).
first_patient_in_goals() {
    type_fields 50 140 220 45 150
    keys Return Return Return space F5
    keys F2
    goals=$(timeout 10 xdotool search --sync --onlyvisible --name "$goals_title") \
        || die "no window named '$goals_title' after F2"
    goals=${goals%%$'\n'*}
}

# copied_from WINDOW NAME EXPECTED WHAT: Ctrl+C in WINDOW (NAME says which, for a failure), then the
# clipboard, polled for a bounded time until it holds EXPECTED; fails saying WHAT otherwise.
copied_from() {
    mark_clipboard prima
    focus "$1" "$2"
    keys ctrl+c
    local copied=
    for _ in $(seq 50); do
        copied=$(clipboard)
        [ "$copied" != "$3" ] || return 0
        sleep 0.1
    done
    printf 'copied:\n%s\nexpected:\n%s\n' "$copied" "$3" | od -c | tail -16 >&2
    fail "$4: what $2 copied is not what was expected"
}

# window_gone NAME: waits up to 5 s for no window named NAME to show; fails (returns 1) if one still does.
window_gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# use_oracle REPORT_ORACLE: the oracle `ask_oracle` asks (report_oracle built with the program; a
# .exe runs under Wine).
use_oracle() {
    oracle=("$1")
    [[ $1 != *.exe ]] || oracle=(wine "$1")
}

# ask_oracle KIND FLAGS FIELD...: report_oracle's answer to a KIND request (GOALS, SHEET,
# FIGURES) for these field texts (an empty one is not typed) and boxes (FLAGS: five 0/1 for M,
# fumo, diabete, IVS, card. isch.), decoded. Needs use_oracle and use_locale first.
ask_oracle() {
    local kind=$1 flags=$2 request=$1 field answer
    shift 2
    for field in "$@"; do
        [ -n "$field" ] || field=-
        [ "$field" = - ] || field=$(printf %s "$field" | od -An -tx1 | tr -d ' \n')
        request+=" $field"
    done
    request+=" $flags"
    answer=$(printf '%s\n' "$request" | timeout 60 "${oracle[@]}" "$separator") \
        || die "report_oracle failed on: $request"
    answer=${answer%$'\r'}
    [[ $answer == "$kind "* ]] || die "report_oracle answered '$answer' to: $request"
    # Each byte's two hex digits as a \xHH escape for printf.
    printf '%b' "$(sed 's/../\\x&/g' <<<"${answer#"$kind" }")"
}

# clipboard: what the clipboard holds, or nothing.
clipboard() {
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}

# mark_clipboard TEXT: puts TEXT (ASCII) on the clipboard before a copy is checked. Under Wine
# (DOVRINA_CLIP_MARK: clip_mark.exe) it goes through Wine and is waited for on X: a text put there
# by xclip reaches Wine's clipboard late under load, and could land after the program's copy.
mark_clipboard() {
    if [ -z "${WINEPREFIX:-}" ] || [ -z "${DOVRINA_CLIP_MARK:-}" ]; then
        printf '%s' "$1" | xclip -selection clipboard -i
        return 0
    fi
    timeout 60 wine "$DOVRINA_CLIP_MARK" "$1" || die "clip_mark could not put '$1' on the clipboard"
    for _ in $(seq 100); do
        [ "$(clipboard)" != "$1" ] || return 0
        sleep 0.1
    done
    die "the clipboard mark '$1' put through Wine did not reach X in 10 s"
}

# start_accessibility_bus: an accessibility bus of the test's own, on the session bus that
# `on_display --session-bus` gave, ended on exit. Its daemon starts the registry when the program
# first asks for it; the program talks to it only when told a screen reader is there
# (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, set by the caller).
a11y_launcher=
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    a11y_launcher=$!
    at_exit end_accessibility_bus
    # Asked before the launcher owns its name, the session bus would start a second launcher itself.
    local _
    for _ in $(seq 100); do
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
            return 0
        fi
        kill -0 "$a11y_launcher" 2>/dev/null || die "at-spi-bus-launcher ended at start"
        sleep 0.1
    done
    die "the accessibility bus launcher did not come up"
}
end_accessibility_bus() {
    kill "$a11y_launcher" 2>/dev/null || true
    wait "$a11y_launcher" 2>/dev/null || true
}
