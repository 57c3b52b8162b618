#!/usr/bin/env bash
# Runs one of the end-to-end checks on the Windows program under Wine, in a Wine prefix made fresh
# for it (as on a new Windows account) and removed afterwards.
# Usage: wine_e2e.sh CHECK DOVRINA_EXE [ARGS...]
#   CHECK is one of the checks in tests/e2e; it is given a launcher that starts DOVRINA_EXE under
#   Wine in place of the Linux binary, then ARGS.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 CHECK DOVRINA_EXE [ARGS...]" >&2; exit 2; }
check=$1
exe=$(realpath "$2")
shift 2

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installer dialogs: nothing here needs them.
export WINEDLLOVERRIDES=mscoree,mshtml=
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

timeout 120 wineboot --init >/dev/null 2>&1 || { echo "FAIL: wineboot could not make a prefix" >&2; exit 1; }
wineserver --wait
# DOVRINA_WINE_DPI: the desktop's dpi (Windows' display scale), 96 unless set.
if [ -n "${DOVRINA_WINE_DPI:-}" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$DOVRINA_WINE_DPI" /f >/dev/null 2>&1 \
        || { echo "FAIL: could not set the dpi to $DOVRINA_WINE_DPI" >&2; exit 1; }
    wineserver --wait
fi

cat >"$work/dovrina" <<LAUNCH
#!/usr/bin/env bash
exec wine "$exe" "\$@"
LAUNCH
chmod +x "$work/dovrina"

bash "$check" "$work/dovrina" "$@"
