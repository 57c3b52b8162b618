#!/usr/bin/env bash
# The Windows version record as CMake made it: nothing on Linux compiles it, so a wrong or missing
# number shows here. The file version is the project's with a fourth 0, as numbers and as text; the
# product version reads the same both ways; no placeholder is left unfilled.
# Usage: rc_check.sh RC VERSION
set -euo pipefail

# shellcheck source=../e2e/common.sh
source "$(dirname "$0")/../e2e/common.sh"

[ $# -eq 2 ] || usage "RC VERSION"
rc=$1
version=$2
[ -f "$rc" ] || die "no $rc"

# numbers STATEMENT: "a,b,c,d" after FILEVERSION or PRODUCTVERSION; text NAME: the string VALUE NAME.
numbers() { sed -n "s/^$1 \\+\\([0-9][0-9, ]*\\)\$/\\1/p" "$rc" | tr -d ' '; }
text() { sed -n "s/^ *VALUE \"$1\", *\"\\([^\"]*\\)\"\$/\\1/p" "$rc"; }

file_numbers=$(numbers FILEVERSION)
[ "$file_numbers" = "${version//./,},0" ] || fail "FILEVERSION is '$file_numbers', the project $version"
file_text=$(text FileVersion)
[ "$file_text" = "$version.0" ] || fail "FileVersion is '$file_text', the project $version"

product_numbers=$(numbers PRODUCTVERSION)
product_text=$(text ProductVersion)
[[ "$product_text" =~ ^[0-9]+(\.[0-9]+){3}$ ]] || fail "ProductVersion is '$product_text'"
[ "$product_numbers" = "${product_text//./,}" ] \
    || fail "PRODUCTVERSION is '$product_numbers', ProductVersion '$product_text'"

[ -n "$(text FileDescription)" ] || fail "no FileDescription"
if unfilled=$(grep -n '@' "$rc"); then
    fail "placeholders left: $unfilled"
fi

passed "Windows version record $file_text"
