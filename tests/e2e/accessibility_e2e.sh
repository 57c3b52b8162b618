#!/usr/bin/env bash
# The real calculator as a screen reader sees it: on a fresh Xvfb, with a session bus and an
# accessibility bus of the test's own, an AT-SPI client (atspi_client.py) checks every control's
# name and description, types a patient and reads the report and the values in SI units; then F12
# must close the program with exit code 0.
# Under LOCALE (C.UTF-8 unless given) every decimal shown must use its SEPARATOR ("." unless given).
# Usage: accessibility_e2e.sh DOVRINA [LOCALE SEPARATOR]
set -euo pipefail

here=$(dirname "$0")
# shellcheck source=common.sh
source "$here/common.sh"

if [ "${1:-}" != --on-display ]; then
    [ $# -eq 1 ] || [ $# -eq 3 ] || usage "DOVRINA [LOCALE SEPARATOR]"
    on_display --session-bus 1024x768x24 "$0" "$@"
fi

dovrina=$2
locale=${3:-C.UTF-8}
separator=${4:-.}
# A locale the C library does not have would leave the program in "C", with the point.
[ "$(LC_ALL=$locale locale decimal_point 2>/dev/null)" = "$separator" ] \
    || die "the locale $locale (decimal separator '$separator') is not installed: run scripts/install-deps"
export QT_QPA_PLATFORM=xcb LC_ALL=$locale LANG=$locale

# The accessibility bus; its daemon starts the registry when the program first asks for it.
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
end_launcher() {
    kill "$launcher" 2>/dev/null || true
    wait "$launcher" 2>/dev/null || true
}
at_exit end_launcher

# Asked before the launcher owns its name, the session bus would start a second launcher itself.
bus_up=
for _ in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
        bus_up=1
        break
    fi
    kill -0 "$launcher" 2>/dev/null || die "at-spi-bus-launcher ended at start"
    sleep 0.1
done
[ -n "$bus_up" ] || die "the accessibility bus launcher did not come up"

# Qt talks to the bus only when told that a screen reader is there.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
start_dovrina "$dovrina"

# Debian's own Python: it has the AT-SPI bindings.
timeout 90 /usr/bin/python3 "$here/atspi_client.py" "$DOVRINA_WINDOW_TITLE" "$separator" \
    || die "the AT-SPI client found faults (above)"

close_with_f12
passed "e2e accessibility ($locale)"
