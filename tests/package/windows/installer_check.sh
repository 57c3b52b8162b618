#!/usr/bin/env bash
# Builds the Windows installer with CPack and tries it under Wine as a user would, in a fresh Wine
# prefix on a private Xvfb: a silent install puts the program and its uninstaller in Program Files,
# a Start-menu entry and an Add/Remove Programs entry; the program started from that entry shows its
# window and exits 0 on F12; the silent uninstall named by the entry takes all of it away again.
# Usage: installer_check.sh BUILD_DIR VERSION PREFIX_DIR
# PREFIX_DIR is made afresh (the shared prefix of the other tests would hide what a first install
# misses) and removed when every check passed; after a failure it stays for a look.
set -euo pipefail

# shellcheck source=../../e2e/common.sh
source "$(dirname "$0")/../../e2e/common.sh"

if [ "${1:-}" != --on-display ]; then
    on_display 1024x768x24 "$0" "$@"
fi
shift

[ $# -eq 3 ] || usage "BUILD_DIR VERSION PREFIX_DIR"
build=$(cd "$1" && pwd)
version=$2
prefix=$3
: "${DOVRINA_WINDOW_TITLE:?"unset: the window title, e.g. 'Dovrina 1.1'"}"

scratch

# log_tail: the end of the last command's output, for a failure's message.
log_tail() {
    printf '\n--- last output:\n%s' "$(tail -n 20 "$tmp/log" 2>/dev/null)"
}

# run SECONDS WHAT COMMAND [ARGS...]: runs the command within SECONDS and requires exit code 0.
run() {
    local seconds=$1 what=$2 status=0
    shift 2
    timeout "$seconds" "$@" >"$tmp/log" 2>&1 || status=$?
    [ "$status" -ne 124 ] || die "$what: not done within $seconds s$(log_tail)"
    [ "$status" -eq 0 ] || die "$what: exit code $status$(log_tail)"
}

# settle WHAT: waits for every process in the prefix to end (the uninstaller goes on in a copy of
# itself after the one started returns).
settle() {
    timeout 60 wineserver --wait || die "$1: processes still running in the prefix after 60 s"
}

cleanup_wine() {
    timeout 20 wineserver -k >/dev/null 2>&1 || true
    if [ -n "$prefix" ]; then
        echo "note: the Wine prefix stays at $prefix" >&2
    fi
}

# reg_value KEY NAME: the value's data, or nothing when the key or the value is missing.
reg_value() {
    timeout 30 wine reg query "$1" /v "$2" 2>/dev/null | sed 's/\r$//' \
        | sed -n "s/^ *$2 \{4\}REG_[A-Z_]* \{4\}//p" || true
}
reg_key_exists() {
    timeout 30 wine reg query "$1" >/dev/null 2>&1
}

# --- The installer, from this build's install rules.
if ! timeout 120 cpack -G NSIS --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/log" 2>&1; then
    log=$(find "$tmp/out" -name NSISOutput.log 2>/dev/null | head -n 1)
    [ -z "$log" ] || tail -n 20 "$log" >>"$tmp/log"
    die "cpack could not build the installer$(log_tail)"
fi
installer=$tmp/out/dovrina-$version-win64.exe
[ -f "$installer" ] || die "no $(basename "$installer"); cpack made: $(ls "$tmp/out")"

# --- A fresh prefix. winemenubuilder would copy the Start-menu entry into the desktop menus of the
# user running the test; Mono and Gecko are not needed.
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
at_exit cleanup_wine
run 180 "wineboot --init" wineboot --init
settle "wineboot"

drive_c=$prefix/drive_c
install_dir="$drive_c/Program Files/Dovrina"
menu_dir="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Dovrina"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dovrina'
# Where the installer keeps its folder for the uninstaller.
vendor_key='HKLM\Software\Dovrina'

# --- Silent install.
run 120 "silent install (/S)" wine "$installer" /S
settle "install"

# Exactly these files: a stray install rule (a static library, a test) shows up here.
[ -d "$install_dir" ] || die "nothing installed in Program Files\\Dovrina; under Program Files: $(ls "$drive_c/Program Files"*)"
files=$(cd "$install_dir" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
expected=$'Uninstall.exe\ndovrina.exe'
[ "$files" = "$expected" ] || fail "Program Files\\Dovrina holds:$(diff <(echo "$expected") <(echo "$files") | sed 's/^/\n  /')"

for link in Dovrina Uninstall; do
    [ -f "$menu_dir/$link.lnk" ] || fail "no Start-menu entry $link; Programs holds: $(ls "$(dirname "$menu_dir")")"
done
if [ -f "$menu_dir/Dovrina.lnk" ]; then
    grep -aqF 'C:\Program Files\Dovrina\dovrina.exe' "$menu_dir/Dovrina.lnk" \
        || fail "the Start-menu entry Dovrina does not lead to C:\\Program Files\\Dovrina\\dovrina.exe"
fi

reg_key_exists "$uninstall_key" || die "no Add/Remove Programs entry $uninstall_key"
declare -A want=(
    [DisplayName]=Dovrina
    [DisplayVersion]=$version
    [Publisher]=Dovrina
    [UninstallString]='"C:\Program Files\Dovrina\Uninstall.exe"'
)
for name in DisplayName DisplayVersion Publisher UninstallString; do
    got=$(reg_value "$uninstall_key" "$name")
    [ "$got" = "${want[$name]}" ] || fail "Add/Remove Programs $name: '$got', expected '${want[$name]}'"
done
[ "$failures" -eq 0 ] || die "$failures check(s) of the install failed; the program is not started"

# --- The installed program, from where the Start-menu entry leads (`start` on the entry would not
# wait for the program, nor give its exit code). The outer timeout only keeps a program that
# ignores F12 from hanging the test.
timeout 60 wine 'C:\Program Files\Dovrina\dovrina.exe' >"$tmp/log" 2>&1 &
pid=$!
find_window 60
focus_window
close_with_f12
settle "the program"

# --- Silent uninstall, as Add/Remove Programs would start it.
uninstaller=$(reg_value "$uninstall_key" UninstallString)
uninstaller=${uninstaller//\"/}
run 120 "silent uninstall (/S)" wine "$uninstaller" /S
settle "uninstall"

[ ! -e "$install_dir" ] || fail "left in Program Files\\Dovrina: $(ls -A "$install_dir")"
[ ! -e "$menu_dir" ] || fail "left in the Start menu: $(ls -A "$menu_dir")"
! reg_key_exists "$uninstall_key" || fail "the Add/Remove Programs entry is still there"
! reg_key_exists "$vendor_key" || fail "the registry key $vendor_key is still there"

passed "installer $(basename "$installer")"
timeout 20 wineserver -k >/dev/null 2>&1 || true
rm -rf "$prefix"
prefix=
