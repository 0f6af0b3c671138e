#!/usr/bin/env bash
# InstallPayload under Wine beside cp of the same files, and the size of setup.exe less its payload.
#   run-install-bench.sh BUILD_DIR
source "$(dirname "$0")/../tools/preamble.sh"
build=$1
win=$build/windows
prefix=$build/wineprefix-bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# On a machine without 32-bit x86 code the prefix is a win64 one and the bench its twin.
[ -f "$prefix/system.reg" ] || bash "$root/tests/wine/wine-prefix.sh" create "$prefix" "$win" "$build/windows64" >/dev/null

target_windows='C:\bench-target'
rounds=20
in_wine=$(bash "$root/tests/wine/wine-session.sh" "$prefix" "$win/benchmarks/install_payload_bench.exe" "$target_windows" $rounds | tr -d '\r')
echo "$in_wine"
best_wine=$(sed -n 's/^InstallPayload: \([0-9.]*\) ms best.*/\1/p' <<<"$in_wine")

# The same files, copied by cp from where the build took them.
sources=()
while IFS= read -r line; do sources+=("$line"); done < <(sed -n 's/^[A-Z0-9_]* RCDATA "\(.*\)"$/\1/p' "$win/installer/payload.rc" | sed 's/\\\\/\\/g')
best_cp=
for _ in $(seq $rounds); do
  rm -rf "$work/target"; mkdir -p "$work/target"
  t0=$(date +%s%N); cp "${sources[@]}" "$work/target/"; t1=$(date +%s%N)
  ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", (b - a) / 1e6 }')
  if [ -z "$best_cp" ] || awk -v m="$ms" -v b="$best_cp" 'BEGIN { exit !(m < b) }'; then best_cp=$ms; fi
done
echo "cp of the same ${#sources[@]} files: $best_cp ms best over $rounds rounds (includes starting cp)"
awk -v w="$best_wine" -v c="$best_cp" 'BEGIN { if (c > 0) printf "ratio InstallPayload / cp: %.2f\n", w / c }'

setup=$win/installer/setup.exe
size=$(stat -c %s "$setup")
payload=$("$build/tools/pe/peinfo" --rcdata-total "$setup")
echo "setup.exe: $size bytes, payload $payload bytes, stub $((size - payload)) bytes"
bash "$root/tests/wine/wine-prefix.sh" destroy "$prefix" >/dev/null
