#!/usr/bin/env bash
# Builds the Debian package with CPack, checks its control fields and contents, unpacks it into a
# scratch root (no system install) and starts the unpacked command on a fresh Xvfb: it must show
# its window, with the icon, and exit 0 on F12, needing nothing from the build tree.
# Usage: deb_check.sh BUILD_DIR VERSION APP_ID
set -euo pipefail

# shellcheck source=../e2e/common.sh
source "$(dirname "$0")/../e2e/common.sh"

if [ "${1:-}" = --on-display ]; then
    export QT_QPA_PLATFORM=xcb
    start_dovrina "$2"
    if command -v xprop >/dev/null; then
        # The icon is set right after the window's first paint: give it a moment.
        for _ in $(seq 50); do
            icons=$(xprop -len 1000000 -id "$wid" _NET_WM_ICON)
            grep -q "Icon (256 x 256)" <<<"$icons" && break
            sleep 0.1
        done
        for size in 48 256; do
            grep -q "Icon ($size x $size)" <<<"$icons" || die "the window has no ${size} px icon"
        done
    else
        echo "note: xprop (x11-utils) is missing: the window icon is not checked" >&2
    fi
    close_with_f12
    exit 0
fi

[ $# -eq 3 ] || usage "BUILD_DIR VERSION APP_ID"
build=$(cd "$1" && pwd)
version=$2
id=$3
arch=$(dpkg --print-architecture)
self=$(readlink -f "$0")

scratch
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    die "cpack"
fi
deb=$tmp/out/dovrina_${version}_$arch.deb
[ -f "$deb" ] || die "no $(basename "$deb"); cpack made: $(ls "$tmp/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dovrina ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
for dep in libqt6widgets6 libqt6printsupport6 libcups2 fonts-wine fonts-dejavu-core qt6-translations-l10n; do
    grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

# Exactly these files: a stray install rule (a static library, headers, test data) shows up here.
expected="./usr/bin/dovrina
./usr/bin/dovrina-elenco
./usr/lib/dovrina/libdovrina-print.so
./usr/share/applications/$id.desktop
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/metainfo/$id.metainfo.xml"
dpkg-deb --contents "$deb" >"$tmp/contents"
actual=$(awk '$1 !~ /^d/ { print $6 }' "$tmp/contents" | sort)
[ "$actual" = "$expected" ] || fail "contents differ:$(diff <(echo "$expected") <(echo "$actual") | sed 's/^/\n  /')"
grep -Eq '^-rwxr-xr-x root/root .* \./usr/bin/dovrina$' "$tmp/contents" \
    || fail "usr/bin/dovrina is not root-owned mode 755: $(grep usr/bin/dovrina "$tmp/contents")"

dpkg-deb -x "$deb" "$tmp/root"
binary=$tmp/root/usr/bin/dovrina
# The program, printing, which it loads on the first print, and the practice list's command line.
for file in usr/bin/dovrina usr/bin/dovrina-elenco usr/lib/dovrina/libdovrina-print.so; do
    libs=$(ldd "$tmp/root/$file") || die "ldd cannot read $file"
    if grep -q "not found" <<<"$libs"; then
        fail "$file: unresolved libraries: $(grep "not found" <<<"$libs")"
    fi
    if grep -qF "$build" <<<"$libs"; then
        fail "$file: libraries from the build tree: $(grep -F "$build" <<<"$libs")"
    fi
done
[ "$failures" -eq 0 ] || die "$failures check(s) failed; the program is not started"

# Started from the scratch root, away from the build tree.
(cd "$tmp" && on_display 1024x768x24 "$self" "$binary") \
    || die "the unpacked program did not start and close cleanly"
passed "package $(basename "$deb")"
