#!/usr/bin/env bash
# The install race under Wine for two payloads, the stand-ins and a large one (about 60 MiB,
# built by build-large-setup.sh), each in install-race.sh; then the two side by side, and the
# size of setup.exe less its payload.
#   run-install-bench.sh BUILD_DIR [ROUNDS]
source "$(dirname "$0")/../tools/preamble.sh"
build=$(cd "${1:-$build}" && pwd) rounds=${2:-15}
prefix=$build/wineprefix-bench
large=$(bash "$root/benchmarks/build-large-setup.sh" "$build")
figures=$build/bench-work/figures
mkdir -p "$build/bench-work"
: >"$figures"
# The race picks its programs from the tree the mode runs itself; the link is the prefix's own.
bash "$root/tests/wine/wine-prefix.sh" create "$prefix" "$build/windows-under-bench" "$build/windows" "$build/windows64" >/dev/null
trap 'bash "$root/tests/wine/wine-prefix.sh" destroy "$prefix" >/dev/null' EXIT

bash "$root/benchmarks/install-race.sh" "$build" "$build" stand-ins "$rounds" "$figures"
# The large payload's race runs the stand-ins' setup.exe to its main window every round too.
bash "$root/benchmarks/install-race.sh" "$build" "$large" large "$rounds" "$figures" "$build"

# figure PAYLOAD KEY: a headline figure of one race.
figure() { awk -v p="$1" -v k="$2" '$1 == p && $2 == k { print $3 }' "$figures"; }
echo "the two payloads (medians):"
awk -v a="$(figure stand-ins window)" -v b="$(figure large window)" -v r="$(figure large window-to-reference)" 'BEGIN {
  printf "  setup.exe start to the main window: %.1f ms with the stand-ins, %.1f ms with the large payload (each in its own race);\n", a, b
  printf "    in the same rounds of the large race, large / stand-ins: %+.1f %% (goal: at most +10 %%)\n", (r - 1) * 100 }'
awk -v a="$(figure stand-ins private)" -v b="$(figure large private)" -v n="$(figure large nsis-private)" 'BEGIN {
  printf "  setup.exe peak private memory: %.1f MiB with the stand-ins, %.1f MiB with the large payload (NSIS stored: %.1f MiB)\n", a, b, n }'
awk -v s="$(figure large raced)" -v n="$(figure large nsis-stored)" 'BEGIN {
  printf "  large payload: setup.exe race figure %.1f ms, NSIS stored %.1f ms: %.2fx (goal: at most 1x)\n", s, n, s / n }'
awk -v c="$(figure large copy)" -v x="$(figure large xcopy-less-nothing)" 'BEGIN {
  printf "  large payload, the copy alone: InstallPayload %.1f ms, xcopy less a do-nothing program %.1f ms: %.2fx (goal: at most 1x)\n", c, x, c / x }'

awk -v u="$(figure stand-ins uninstaller)" -v n="$(figure stand-ins nsis-uninstaller)" 'BEGIN {
  printf "  uninstaller: uninstall.exe %d bytes, NSIS'"'"'s own uninstaller for the same package %d bytes: %.2fx\n", u, n, u / n }'

for tree in "$build" "$large"; do
  setup=$tree/windows/installer/setup.exe
  size=$(stat -c %s "$setup")
  payload=$("$build/tools/pe/peinfo" --rcdata-total "$setup")
  uninstaller=$(stat -c %s "$tree/windows/installer/uninstall.exe")
  echo "size: $setup $size bytes (payload $payload, stub $((size - payload)) = $(( (size - payload + 1023) / 1024 )) KiB, the uninstaller's $uninstaller bytes inside it; guard: at most 256 KiB)"
done
