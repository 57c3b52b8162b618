#!/usr/bin/env bash
# Tries the Windows installer under Wine as users would, in one fresh Wine prefix on a private Xvfb:
# - its wizard speaks Italian, and its welcome page shows the program's icon;
# - a silent install over 1.1.0 keeps its scope, all users: the program and its uninstaller in
#   Program Files, the Add/Remove Programs entry under HKLM, an entry in the all-users Start menu,
#   no desktop shortcut, nothing left of 1.1.0's own layout;
# - a silent install for the user alone (/S /CurrentUser /Desktop), over an older version, puts
#   them under the user's profile, with one entry under HKCU, a Start-menu entry and a desktop
#   shortcut of the user's own;
# - the installed program is stripped, starts from each place and exits 0 on F12;
# - the all-users uninstall (its QuietUninstallString) takes its installation away and leaves the
#   user's own, whose uninstall then leaves nothing of either.
# Usage: installer_check.sh PACKAGES_DIR VERSION OLDER_VERSION PREFIX_DIR
# PACKAGES_DIR is what make_packages.sh made. PREFIX_DIR is made afresh (the shared prefix of the
# other tests would hide what a first install misses) and removed when every check passed; after a
# failure it stays for a look.
set -euo pipefail

# shellcheck source=../../e2e/common.sh
source "$(dirname "$0")/../../e2e/common.sh"

if [ "${1:-}" != --on-display ]; then
    on_display 1024x768x24 "$0" "$@"
fi
shift

[ $# -eq 4 ] || usage "PACKAGES_DIR VERSION OLDER_VERSION PREFIX_DIR"
packages=$(cd "$1" && pwd)
version=$2
older_version=$3
prefix=$4
: "${DOVRINA_WINDOW_TITLE:?"unset: the window title, e.g. 'Dovrina 1.1'"}"

installer=$packages/dovrina-$version-win64.exe
older_installer=$packages/older/dovrina-$older_version-win64.exe
first_installer=$packages/1.1.0/dovrina-1.1.0-win64.exe
for file in "$installer" "$older_installer" "$first_installer"; do
    [ -f "$file" ] || die "no $file: make_packages.sh makes it"
done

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

# reg_key KEY: the key's values as `reg query` lists them, or nothing when the key is missing. The
# query is tried three times: on a loaded machine one Wine process may miss its 30 s (a value then
# read as missing failed a run once).
reg_key() {
    local output
    for _ in 1 2 3; do
        if output=$(timeout 30 wine reg query "$1" 2>/dev/null); then
            sed 's/\r$//' <<<"$output"
            return 0
        fi
    done
}
# value_in LISTING NAME: the data of NAME in a reg_key listing.
value_in() {
    sed -n "s/^ *$2 \{4\}REG_[A-Z_]* \{4\}//p" <<<"$1"
}
# reg_value KEY NAME: the value's data, or nothing when the key or the value is missing.
reg_value() {
    value_in "$(reg_key "$1")" "$2"
}
reg_key_exists() {
    timeout 30 wine reg query "$1" >/dev/null 2>&1
}

# --- A fresh prefix. Its user folders (the desktop among them) lead into $HOME: a home of the
# test's own keeps the desktop shortcut off the real one. winemenubuilder would copy the Start-menu
# entries into the desktop menus; Mono and Gecko are not needed.
export HOME=$tmp/home WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
at_exit cleanup_wine
run 180 "wineboot --init" wineboot --init
settle "wineboot"

drive_c=$prefix/drive_c
user=$(id -un)
uninstall_path='Software\Microsoft\Windows\CurrentVersion\Uninstall'

# Each scope's places, on the Linux side (dir_) and as Windows names them (win_).
declare -A dir_install dir_menu dir_desktop win_install root
dir_install[CurrentUser]=$drive_c/users/$user/AppData/Local/Programs/Dovrina
win_install[CurrentUser]="C:\\users\\$user\\AppData\\Local\\Programs\\Dovrina"
dir_menu[CurrentUser]="$drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
dir_desktop[CurrentUser]=$drive_c/users/$user/Desktop
root[CurrentUser]=HKCU
dir_install[AllUsers]="$drive_c/Program Files/Dovrina"
win_install[AllUsers]='C:\Program Files\Dovrina'
dir_menu[AllUsers]="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
dir_desktop[AllUsers]=$drive_c/users/Public/Desktop
root[AllUsers]=HKLM

# check_installed SCOPE DESKTOP: the installation of SCOPE is all there (DESKTOP yes or no: with a
# desktop shortcut).
check_installed() {
    local scope=$1 desktop=$2 dir=${dir_install[$1]} win=${win_install[$1]}
    local key="${root[$1]}\\$uninstall_path\\Dovrina"

    # Exactly these files: a stray install rule (a static library, a test) shows up here.
    [ -d "$dir" ] || die "$scope: nothing in $win"
    local files expected=$'Uninstall.exe\ndovrina-elenco.exe\ndovrina.exe'
    files=$(cd "$dir" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
    [ "$files" = "$expected" ] || fail "$scope: $win holds:$(diff <(echo "$expected") <(echo "$files") | sed 's/^/\n  /')"
    if x86_64-w64-mingw32-objdump -h "$dir/dovrina.exe" | grep -q ' \.debug_'; then
        fail "$scope: the installed dovrina.exe has debug sections"
    fi

    local link="${dir_menu[$scope]}/Dovrina.lnk"
    if [ ! -f "$link" ]; then
        fail "$scope: no Start-menu entry Dovrina; Programs holds: $(ls "${dir_menu[$scope]}")"
    elif ! grep -aqF "$win\\dovrina.exe" "$link"; then
        fail "$scope: the Start-menu entry Dovrina does not lead to $win\\dovrina.exe"
    fi
    if [ "$desktop" = yes ] && [ ! -f "${dir_desktop[$scope]}/Dovrina.lnk" ]; then
        fail "$scope: no desktop shortcut though asked for (/Desktop)"
    elif [ "$desktop" = no ] && [ -e "${dir_desktop[$scope]}/Dovrina.lnk" ]; then
        fail "$scope: a desktop shortcut though none was asked for"
    fi

    reg_key_exists "$key" || die "$scope: no Add/Remove Programs entry $key"
    local name got listing
    listing=$(reg_key "$key")
    local -A want=(
        [DisplayName]=Dovrina
        [DisplayVersion]=$version
        [Publisher]=Dovrina
        [DisplayIcon]="$win\\dovrina.exe,0"
        [InstallLocation]=$win
        [UninstallString]="\"$win\\Uninstall.exe\""
        [QuietUninstallString]="\"$win\\Uninstall.exe\" /S"
        [NoModify]=0x1
        [NoRepair]=0x1
    )
    for name in "${!want[@]}"; do
        got=$(value_in "$listing" "$name")
        [ "$got" = "${want[$name]}" ] || fail "$scope: Add/Remove Programs $name: '$got', expected '${want[$name]}'"
    done
    got=$(value_in "$listing" EstimatedSize)
    if ! [[ "$got" =~ ^0x[0-9a-f]+$ ]] || [ $((got)) -eq 0 ]; then
        fail "$scope: Add/Remove Programs EstimatedSize: '$got', expected a size in KiB"
    fi
    [ "$failures" -eq 0 ] || die "$failures check(s) of the $scope install failed"
}

# check_removed SCOPE: nothing of the installation of SCOPE is left.
check_removed() {
    local scope=$1 key="${root[$1]}\\$uninstall_path\\Dovrina"
    [ ! -e "${dir_install[$scope]}" ] || fail "$scope: left in ${win_install[$scope]}: $(ls -A "${dir_install[$scope]}")"
    [ ! -e "${dir_menu[$scope]}/Dovrina.lnk" ] || fail "$scope: the Start-menu entry is still there"
    [ ! -e "${dir_desktop[$scope]}/Dovrina.lnk" ] || fail "$scope: the desktop shortcut is still there"
    ! reg_key_exists "$key" || fail "$scope: the Add/Remove Programs entry is still there"
    ! reg_key_exists "${root[$scope]}\\Software\\Dovrina" || fail "$scope: a key Software\\Dovrina is there"
}

# start_installed SCOPE: the installed program shows its window and exits 0 on F12 (`start` on the
# Start-menu entry would not wait for the program, nor give its exit code). The outer timeout only
# keeps a program that ignores F12 from hanging the test.
start_installed() {
    timeout 60 wine "${win_install[$1]}\\dovrina.exe" >"$tmp/log" 2>&1 &
    pid=$!
    find_window 60
    focus_window
    close_with_f12
    settle "the program from ${win_install[$1]}"
}

# uninstall SCOPE: runs the silent uninstall the scope's entry names, as a deployment tool would.
uninstall() {
    local command
    command=$(reg_value "${root[$1]}\\$uninstall_path\\Dovrina" QuietUninstallString)
    [ -n "$command" ] || die "$1: no QuietUninstallString to uninstall with"
    local exe=${command%\" *}
    run 120 "$1: silent uninstall ($command)" wine "${exe#\"}" "${command##*\" }"
    settle "$1: uninstall"
}

# icon_on_welcome WINDOW: whether the welcome page shows the icon's risk scale: its green and its
# yellow, exactly, at points of a 2 px grid over the window. The picture may be stretched to the page,
# which keeps the flat colours; the installer tool's own picture has neither.
icon_on_welcome() {
    local width height points=() x y colours
    width=$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p')
    height=$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p')
    for ((y = 0; y < height; y += 2)); do
        for ((x = 0; x < width; x += 2)); do
            points+=("$x,$y")
        done
    done
    xwd -id "$1" -silent >"$tmp/welcome.xwd" 2>/dev/null || return 1
    colours=$("$xwd_pixel" "$tmp/welcome.xwd" "${points[@]}") || return 1
    grep -qx '46 157 58' <<<"$colours" && grep -qx '245 196 0' <<<"$colours"
}
xwd_pixel=$(dirname "$0")/../../e2e/xwd_pixel.py

# --- The wizard's language: its window is titled in Italian; its welcome page shows the program's
# icon. It is ended before any page is done.
timeout 60 wine "$installer" >"$tmp/log" 2>&1 &
pid=$!
wizard=$(timeout 60 xdotool search --sync --onlyvisible --name '^Installazione di Dovrina$') \
    || die "no installer window titled 'Installazione di Dovrina' (Italian) within 60 s$(log_tail)"
wizard=${wizard%%$'\n'*}
shown=no
for _ in $(seq 50); do
    if icon_on_welcome "$wizard"; then
        shown=yes
        break
    fi
    sleep 0.2
done
[ "$shown" = yes ] || die "the welcome page does not show the program's icon (its scale's green and yellow)"
timeout 20 wineserver -k >/dev/null 2>&1 || true
wait "$pid" 2>/dev/null || true
pid=

# --- For all users, over 1.1.0 (CPack's own installer): a plain /S keeps that scope and folder,
# and 1.1.0's Start-menu folder and key are gone.
run 120 "1.1.0, silent install (/S)" wine "$first_installer" /S
settle "1.1.0, install"
run 120 "silent install over 1.1.0 (/S)" wine "$installer" /S
settle "install over 1.1.0"
check_installed AllUsers no
[ ! -e "${dir_menu[AllUsers]}/Dovrina" ] || fail "AllUsers: 1.1.0's Start-menu folder is still there"
! reg_key_exists 'HKLM\Software\Dovrina' || fail "AllUsers: 1.1.0's key HKLM\Software\Dovrina is still there"
check_removed CurrentUser
[ "$failures" -eq 0 ] || die "$failures check(s) of the update from 1.1.0 failed"
start_installed AllUsers

# --- For the user alone, beside it, over an older version: same folder, one entry, the newer one.
run 120 "older version, silent install (/S /CurrentUser)" wine "$older_installer" /S /CurrentUser
settle "older version, install"
run 120 "silent install (/S /CurrentUser /Desktop)" wine "$installer" /S /CurrentUser /Desktop
settle "install for the user"
check_installed CurrentUser yes
programs=$(ls -A "$(dirname "${dir_install[CurrentUser]}")")
[ "$programs" = Dovrina ] || fail "CurrentUser: the user's Programs folder holds: $programs"
entries=$(timeout 30 wine reg query "HKCU\\$uninstall_path" 2>/dev/null | grep -ci dovrina || true)
[ "$entries" -eq 1 ] || fail "CurrentUser: $entries Add/Remove Programs entries for Dovrina, expected 1"
[ "$failures" -eq 0 ] || die "$failures check(s) of the update failed"
check_installed AllUsers no
start_installed CurrentUser

# --- Each uninstaller takes away its own scope's installation, and only that.
uninstall AllUsers
check_removed AllUsers
[ "$failures" -eq 0 ] || die "$failures check(s) of the all-users uninstall failed"
check_installed CurrentUser yes
uninstall CurrentUser
check_removed CurrentUser

passed "installer $(basename "$installer")"
timeout 20 wineserver -k >/dev/null 2>&1 || true
rm -rf "$prefix"
prefix=
