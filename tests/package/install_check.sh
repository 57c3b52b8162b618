#!/usr/bin/env bash
# Installs the build into a scratch root and checks what a desktop reads there: the command, the
# icons at their sizes, the desktop entry and the metainfo, both as their validators see them.
# Usage: install_check.sh BUILD_DIR VERSION APP_ID
set -euo pipefail

# shellcheck source=../e2e/common.sh
source "$(dirname "$0")/../e2e/common.sh"

[ $# -eq 3 ] || usage "BUILD_DIR VERSION APP_ID"
build=$1
version=$2
id=$3

scratch
if ! DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log" >&2
    die "cmake --install"
fi
usr=$tmp/root/usr
share=$usr/share

if [ ! -f "$usr/bin/dovrina" ] || [ ! -x "$usr/bin/dovrina" ]; then
    fail "bin/dovrina is missing or not executable"
fi

# png_size FILE: "WIDTHxHEIGHT" from the header, or nothing when FILE is not a PNG.
png_size() {
    [ "$(od -An -tu1 -N8 "$1" | xargs)" = "137 80 78 71 13 10 26 10" ] || return 0
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216 + $2*65536 + $3*256 + $4,
                                                       $5*16777216 + $6*65536 + $7*256 + $8 }'
}
for size in 48 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    actual=$(png_size "$png")
    [ "$actual" = "${size}x${size}" ] || fail "the ${size}x${size} icon is '${actual:-not a PNG}'"
done
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"

desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
if [ -f "$desktop" ]; then
    # Hints count too: they point at entries some menus show twice or not at all.
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$usr/bin/$exec_cmd" ] || fail "Exec=$exec_cmd is not an installed command"
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
else
    fail "no desktop entry $id.desktop"
fi

if [ -f "$metainfo" ]; then
    # The tree check also pairs the metainfo with its desktop entry (launchable).
    out=$(appstreamcli validate-tree --no-net --pedantic "$tmp/root" 2>&1) || fail "appstreamcli: $out"
    if grep -Eq '^[EWIP]:' <<<"$out"; then
        fail "appstreamcli: $out"
    fi
    binary=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")
    [ -x "$usr/bin/$binary" ] || fail "the metainfo provides '$binary', which is not installed"
    newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
    [ "$newest" = "$version" ] || fail "the newest release in the metainfo is '$newest', the project is $version"
else
    fail "no metainfo $id.metainfo.xml"
fi

passed "installed tree"
