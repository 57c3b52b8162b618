#!/usr/bin/env bash
# Makes the Windows packages with CPack into OUT_DIR, as `make package` does, for the checks that
# try them: the installer and the zip of this version, and in OUT_DIR/older an installer of the same
# program numbered OLDER_VERSION, which the installer check updates from.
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
ls "$out"/*.exe "$out"/*.zip "$out/older"/*.exe
