#!/usr/bin/env bash
# Random use of the Windows program under Wine, then megabyte pastes (wine_random_use.py says what is
# done and checked). Run by wine_e2e.sh, which makes the Wine prefix and the launcher. The seed is
# DOVRINA_SEED, else a new one on every run; it is printed first, and it also picks the locale
# (C.UTF-8 or it_IT.UTF-8, where the decimal separator is the comma).
# Usage: random_use_e2e.sh LAUNCHER REPORT_ORACLE_EXE CLIP_MARK_EXE EVENTS [--soak]
#   build/windows/tests/e2e/windows/random_use EVENTS [--soak] runs it as CTest does (`make
#   soak-windows`: 10,000 events, going on after failures, ending with the figures).
#   replay: DOVRINA_SEED=N build/windows/tests/e2e/windows/random_use EVENTS
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../common.sh
source "$here/../common.sh"

if [ "${1:-}" != --on-display ]; then
    [ $# -eq 4 ] || { [ $# -eq 5 ] && [ "$5" = --soak ]; } || usage "LAUNCHER REPORT_ORACLE_EXE CLIP_MARK_EXE EVENTS [--soak]"
    seed=${DOVRINA_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
    [[ $seed =~ ^[0-9]+$ ]] || usage "... with DOVRINA_SEED a whole number, not '$seed'"
    echo "seed: $seed"
    export DOVRINA_SEED=$seed
    on_display 1024x768x24 "$0" "$@"
fi

launcher=$2
oracle_exe=$(realpath "$3")
clip_mark_exe=$(realpath "$4")
events=$5
soak=()
[ "${6:-}" != --soak ] || soak=(--soak)
seed=$DOVRINA_SEED
locales=(C.UTF-8 it_IT.UTF-8)
locale=${locales[$((seed % 2))]}
[ -n "$(LC_ALL=$locale locale decimal_point 2>/dev/null)" ] \
    || die "the locale $locale is not installed: run scripts/install-deps"
echo "locale: $locale; events: $events"
export LC_ALL=$locale LANG=$locale

# The checks of the goals window move the focus between it and the calculator with xdotool.
wine_focus_follows_x
scratch
# The oracle is the core built for Windows, so it runs under Wine too, as does the clipboard mark.
printf '#!/usr/bin/env bash\nexec wine %q "$@"\n' "$oracle_exe" >"$tmp/oracle"
printf '#!/usr/bin/env bash\nexec wine %q "$@"\n' "$clip_mark_exe" >"$tmp/clip_mark"
chmod +x "$tmp/oracle" "$tmp/clip_mark"

export PYTHONDONTWRITEBYTECODE=1
status=0
/usr/bin/python3 "$here/wine_random_use.py" --launcher "$launcher" --oracle "$tmp/oracle" --clip-mark "$tmp/clip_mark" \
    --title "${DOVRINA_WINDOW_TITLE:?}" --events "$events" --seed "$seed" --locale "$locale" "${soak[@]}" || status=$?
[ "$status" -eq 0 ] || die "random use failed (seed $seed); replay: DOVRINA_SEED=$seed ${DOVRINA_REPLAY:-ctest --preset windows -R '^e2e.windows.random_use\$' -V}"
passed "e2e Windows random use (seed $seed)"
