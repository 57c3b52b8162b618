#!/usr/bin/env bash
# Tries the portable zip as a user would carry it on a USB stick: it holds dovrina.exe and the
# practice list's dovrina-elenco.exe alone, stripped; the program, started from a folder of its own
# in a fresh Wine prefix (nothing installed), shows its window and exits 0 on F12.
# Usage: zip_check.sh PACKAGES_DIR VERSION
set -euo pipefail

# shellcheck source=../../e2e/common.sh
source "$(dirname "$0")/../../e2e/common.sh"

if [ "${1:-}" != --on-display ]; then
    on_display 1024x768x24 "$0" "$@"
fi
shift

[ $# -eq 2 ] || usage "PACKAGES_DIR VERSION"
zip=$(cd "$1" && pwd)/dovrina-$2-win64.zip
: "${DOVRINA_WINDOW_TITLE:?"unset: the window title, e.g. 'Dovrina 1.1'"}"
[ -f "$zip" ] || die "no $zip: make_packages.sh makes it"

scratch
export WINEPREFIX=$tmp/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
end_wine() {
    timeout 20 wineserver -k >/dev/null 2>&1 || true
}
at_exit end_wine

files=$(cmake -E tar tf "$zip" | LC_ALL=C sort)
[ "$files" = $'dovrina-elenco.exe\ndovrina.exe' ] \
    || die "the zip holds, expected dovrina.exe and dovrina-elenco.exe alone:"$'\n'"$files"

stick="$tmp/Chiavetta USB"
mkdir -p "$stick"
(cd "$stick" && cmake -E tar xf "$zip")
if x86_64-w64-mingw32-objdump -h "$stick/dovrina.exe" "$stick/dovrina-elenco.exe" | grep -q ' \.debug_'; then
    fail "a program in the zip has debug sections"
fi
# Explorer, the taskbar and the Start menu show the program's own icon: a group icon resource (type
# 0xe) at the root of its resources.
if ! x86_64-w64-mingw32-objdump -p "$stick/dovrina.exe" | grep -Eq '^[0-9a-f]+   Entry: ID: 0x00000e,'; then
    fail "dovrina.exe in the zip has no icon"
fi

timeout 180 wineboot --init >/dev/null 2>&1 || die "wineboot could not make a prefix"
timeout 60 wineserver --wait || die "wineboot: processes still running after 60 s"
# The outer timeout only keeps a program that ignores F12 from hanging the test.
timeout 60 wine "$stick/dovrina.exe" &
pid=$!
find_window 60
focus_window
close_with_f12

passed "portable $(basename "$zip")"
