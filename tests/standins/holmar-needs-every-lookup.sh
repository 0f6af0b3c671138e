#!/usr/bin/env bash
# Holmar.exe does not start, and prints nothing, unless its Halvery.dll has all fourteen
# names: tried with no library at all and with one variant per name that lacks just it.
# The complete library in the same arrangement is the control that the program can start.
source "$(dirname "$0")/standins-lib.sh"
# The library's export list, and the variants that each lack one of its names.
halvery_def=$(dirname "$0")/../../eventtext/Halvery.def
halvery_variants=$WINDOWS_UNDER_TEST/tests/standins/win

root=$PWD/needs-every-lookup
mapfile -t names < <(awk '$2 ~ /^@[0-9]+$/ { print $1 }' "$halvery_def")
[ "${#names[@]}" = 14 ] || { fail "expected 14 names in $halvery_def, found ${#names[@]}"; finish; }

host_folder "$root/complete"
run_host "$root/complete"
rc=$?
[ "$rc" = 0 ] || fail "complete library: Holmar.exe ended with $rc"
[ "$(first_line "$root/complete/stdout")" = "$ENGLISH_GREETING" ] || fail "complete library: no greeting"

# refused CASE: the run in folder CASE must fail before the program writes anything.
refused() {
  local dir=$root/$1
  run_host "$dir"
  local rc=$?
  [ "$rc" != 0 ] || fail "$1: Holmar.exe started and ended with 0"
  [ ! -s "$dir/stdout" ] || fail "$1: Holmar.exe ran and wrote: $(head -n 2 "$dir/stdout")"
}

host_folder "$root/no-library" none
refused no-library

for name in "${names[@]}"; do
  variant=$halvery_variants/halvery_without_$name.dll
  [ -f "$variant" ] || { fail "missing test library $variant"; continue; }
  host_folder "$root/without-$name" "$variant"
  refused "without-$name"
done
finish
