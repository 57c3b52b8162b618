#!/usr/bin/env bash
# Hostile pastes into the real window, timed (paste_check.py says which): a clipboard owner that
# never answers or keeps changing, and a megabyte in one line, into the report and the fields. The
# program must live, answer again in time and keep the report and the fields within their limits.
# Then the context menus, with every kind of owner: shown at once, in Italian under the C locale.
# Usage: paste_e2e.sh DOVRINA (CTest: e2e.paste)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

check_on_display --session-bus 1024x768x24 1 1 DOVRINA "$@"
dovrina=$(realpath "$2")
export LC_ALL=C.UTF-8 LANG=C.UTF-8
start_accessibility_bus

# Debian's own Python: it has the AT-SPI bindings. No bytecode left in the source tree.
export PYTHONDONTWRITEBYTECODE=1
# DOVRINA_WINDOW_TITLE names the window; unset, it is found by the process.
/usr/bin/python3 "$here/paste_check.py" "$dovrina" "${DOVRINA_WINDOW_TITLE:-}" \
    || die "hostile pastes: checks failed (above)"
passed "e2e paste"
