#!/usr/bin/env bash
# Random use of the real window under Xvfb, seeded and replayable (random_use.py says what is
# done and checked). The seed is DOVRINA_SEED, else a new one on every run; it is printed first,
# and it also picks the locale (C.UTF-8 or it_IT.UTF-8, where the decimal separator is the comma).
#
# Usage: random_use_e2e.sh DOVRINA REPORT_ORACLE [EVENTS [--soak]]
#   CTest runs it as e2e.random_use with 1,000 events. DOVRINA_WINDOW_TITLE names the window (found
#   by the process when unset).
#   replay:  DOVRINA_SEED=N bash tests/e2e/random_use_e2e.sh build/ci/src/dovrina \
#                build/ci/tests/e2e/report_oracle 1000
#        or  DOVRINA_SEED=N ctest --test-dir build/ci -R '^e2e.random_use$' -V
#   soak (`make soak`: 10,000 events; SEED=N replays):
#            DOVRINA_SEED=N bash tests/e2e/random_use_e2e.sh build/ci/src/dovrina \
#                build/ci/tests/e2e/report_oracle 10000 --soak
#            goes on after a failure (from F8, or a new program after a crash) and ends with the
#            figures: events, crashes, the longest freeze and VmRSS at start and end.
# DOVRINA_RANDOM_SKIP (comma-separated) leaves out what waits for a fix in the program:
#   hung-owner (stopped clipboard owners), flapping-owner, big-report (1 MB texts, report limit).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

if [ "${1:-}" != --on-display ]; then
    [ $# -ge 2 ] && [ $# -le 4 ] || usage "DOVRINA REPORT_ORACLE [EVENTS [--soak]]"
    seed=${DOVRINA_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
    [[ $seed =~ ^[0-9]+$ ]] || usage "... with DOVRINA_SEED a whole number, not '$seed'"
    echo "seed: $seed"
    export DOVRINA_SEED=$seed
    on_display --session-bus 1024x768x24 "$0" "$@"
fi

dovrina=$(realpath "$2")
oracle=$(realpath "$3")
events=${4:-1000}
soak=()
[ "${5:-}" != --soak ] || soak=(--soak)
title=${DOVRINA_WINDOW_TITLE:-}
seed=$DOVRINA_SEED

locales=(C.UTF-8 it_IT.UTF-8)
locale=${locales[$((seed % 2))]}
[ -n "$(LC_ALL=$locale locale decimal_point 2>/dev/null)" ] && [ "$(LC_ALL=$locale locale charmap 2>/dev/null)" = UTF-8 ] \
    || die "the locale $locale is not installed: run scripts/install-deps"
echo "locale: $locale; events: $events"

start_accessibility_bus

replay="${title:+DOVRINA_WINDOW_TITLE='$title' }DOVRINA_SEED=$seed${DOVRINA_RANDOM_SKIP:+ DOVRINA_RANDOM_SKIP=$DOVRINA_RANDOM_SKIP} bash $here/random_use_e2e.sh $dovrina $oracle $events ${soak[*]}"
status=0
# Debian's own Python: it has the AT-SPI bindings. No bytecode left in the source tree.
export PYTHONDONTWRITEBYTECODE=1
/usr/bin/python3 "$here/random_use.py" --binary "$dovrina" --oracle "$oracle" --title "$title" \
    --events "$events" --seed "$seed" --locale "$locale" --skip "${DOVRINA_RANDOM_SKIP:-}" \
    --replay "$replay" "${soak[@]}" || status=$?
[ "$status" -eq 0 ] || die "random use failed (seed $seed); replay: $replay"
passed "e2e random use (seed $seed)"
