#!/usr/bin/env bash
# Makes the Windows packages with CPack into OUT_DIR, as `make package` does, for the checks that
# try them: the installer and the zip of this version; and two the installer check updates from:
# in OUT_DIR/older the same installer numbered OLDER_VERSION, in OUT_DIR/1.1.0 the installer
# version 1.1.0 shipped, CPack's own script for all users with the settings it had then.
# Usage: make_packages.sh BUILD_DIR OUT_DIR OLDER_VERSION
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: $0 BUILD_DIR OUT_DIR OLDER_VERSION" >&2; exit 2; }
build=$(cd "$1" && pwd)
out=$2
older=$3

# cpack PACKAGE_DIR [ARGS...]: runs CPack into PACKAGE_DIR; on failure, shows the end of its log
# and of makensis's.
cpack_into() {
    local dir=$1
    shift
    rm -rf "$dir"
    mkdir -p "$dir"
    if ! timeout 240 cpack --config "$build/CPackConfig.cmake" -B "$dir" "$@" >"$dir/cpack.log" 2>&1; then
        tail -n 20 "$dir/cpack.log" >&2
        find "$dir" -name NSISOutput.log -exec tail -n 20 {} \; >&2
        echo "FAIL: cpack $* could not make the packages" >&2
        exit 1
    fi
}

cpack_into "$out"
cpack_into "$out/older" -G NSIS -D CPACK_PACKAGE_VERSION="$older" \
    -D CPACK_PACKAGE_FILE_NAME="dovrina-$older-win64"
# The $-names are NSIS's, for makensis to expand.
# shellcheck disable=SC2016
cpack_into "$out/1.1.0" -G NSIS -D CPACK_MODULE_PATH= -D CPACK_PACKAGE_VERSION=1.1.0 \
    -D CPACK_PACKAGE_FILE_NAME=dovrina-1.1.0-win64 -D 'CPACK_NSIS_INSTALL_ROOT=$PROGRAMFILES64' \
    -D 'CPACK_NSIS_DEFINES=Target amd64-unicode' -D CPACK_NSIS_INSTALLED_ICON_NAME=dovrina.exe \
    -D 'CPACK_NSIS_CREATE_ICONS_EXTRA=CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Dovrina.lnk" "$INSTDIR\dovrina.exe"'
ls "$out"/*.exe "$out"/*.zip "$out/older"/*.exe "$out/1.1.0"/*.exe
