#!/usr/bin/env bash
# The installation under Wine, side by side with other ways of putting the same files in a
# folder, and the size of setup.exe less its payload.
#   run-install-bench.sh BUILD_DIR [ROUNDS]
# In one Wine session, ROUNDS times each: setup.exe driven as a user would, timed from Next in
# the licence dialog to the report (the shortcut dialog); the same payload as NSIS installers
# made by makensis, stored (SetCompress off) and with NSIS's default compression, run silently
# into a fresh folder, timed from their start to their end. Beside them: cp of the same files
# natively, InstallPayload alone (install_payload_bench.exe), and the start and end of a program
# that does nothing under Wine (the share of a process in the NSIS figures). Medians and ratios.
source "$(dirname "$0")/../tools/preamble.sh"
build=$(cd "${1:-$build}" && pwd) rounds=${2:-10}
win=$build/windows
prefix=$build/wineprefix-bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v makensis >/dev/null || { echo "makensis is missing (tools/bootstrap.sh installs nsis)" >&2; exit 1; }
# On a machine without 32-bit x86 code the prefix is a win64 one and the programs, named
# through the link the prefix points, the twin's.
programs=$build/windows-under-bench
bash "$root/tests/wine/wine-prefix.sh" create "$prefix" "$programs" "$win" "$build/windows64" >/dev/null
source "$root/tests/wine/wine-env.sh"
wine_load "$prefix"
nsis=yes
# makensis makes 32-bit installers: the twin's machines cannot run them.
[ "$wine_mode" = win64 ] && nsis=no

# median FILE: the middle of the numbers in FILE, one a line.
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
least() { sort -g "$1" | head -n 1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "n/a" }'; }

# The payload as the build embedded it: each file of the list and where the build took it.
names=() sources=()
while IFS= read -r name; do names+=("$name"); done < <(tr -d '\r' < "$root/installer/payload/file.lst" | sed '$d')
while IFS= read -r line; do sources+=("$line"); done < <(sed -n 's/^"\?[A-Z0-9_]*"\? RCDATA "\(.*\)"$/\1/p' "$win/installer/payload.rc" | sed 's/\\\\/\\/g')
[ "${#names[@]}" = "${#sources[@]}" ] || { echo "file.lst names ${#names[@]} files, payload.rc ${#sources[@]}" >&2; exit 1; }
payload_bytes=$(cat "${sources[@]}" | wc -c)

# NSIS installers of the same files under the same names.
mkdir -p "$work/payload"
for i in "${!names[@]}"; do cp "${sources[$i]}" "$work/payload/${names[$i]}"; done
for kind in stored default; do
  {
    echo "Unicode true"
    echo "Name \"Holmar\""
    echo "OutFile \"$work/nsis-$kind.exe\""
    echo "RequestExecutionLevel user"
    echo "InstallDir \"C:\\nsis-$kind\""
    [ "$kind" = stored ] && echo "SetCompress off"
    echo "Section"
    echo "  SetOutPath \"\$INSTDIR\""
    for name in "${names[@]}"; do echo "  File \"$work/payload/$name\""; done
    echo "SectionEnd"
  } > "$work/nsis-$kind.nsi"
  makensis -V1 "$work/nsis-$kind.nsi" >/dev/null
done

# One GUI session: every round installs with setup.exe and with both NSIS installers.
cp "$programs/installer/setup.exe" "$programs/benchmarks/run_timed.exe" "$work/"
script=$work/bench.script
echo "timeout 60" > "$script"
echo 'rmdir-tree "C:\bench"' >> "$script"
for r in $(seq "$rounds"); do
  cat >> "$script" <<SCRIPT
start setup.exe
window MAIN TForm setup
control BROWSE MAIN Button "Browse..."
control NEXT MAIN Button Next
click BROWSE
window CHOOSER TForm "Wybierz folder"
control NAME CHOOSER Edit *
set-text NAME "C:\\bench\\setup-$r"
control CHOOSE CHOOSER Button OK
click CHOOSE
window ASK TForm "Potwierdź"
control YES ASK Button "&Tak"
click YES
expect-gone CHOOSER
click NEXT
window LIC TForm "Licence agreement"
control ACCEPT LIC Button Accept
control LNEXT LIC Button "&Next"
click ACCEPT
stopwatch "licence accepted"
click LNEXT
stopwatch "setup.exe, Next to the report"
window SHORTCUTS TForm Shorcut
control NO SHORTCUTS Button No
click NO
control OK MAIN Button OK
click OK
expect-exit 0
expect-file "C:\\bench\\setup-$r\\Halvery.dll" yes
start run_timed.exe run_timed.exe
expect-exit 2
SCRIPT
  [ "$nsis" = yes ] || continue
  cat >> "$script" <<SCRIPT
start run_timed.exe nsis-stored.exe /S /D=C:\\bench\\nsis-stored-$r
expect-exit 0
expect-file "C:\\bench\\nsis-stored-$r\\Halvery.cz" yes
start run_timed.exe nsis-default.exe /S /D=C:\\bench\\nsis-default-$r
expect-exit 0
expect-file "C:\\bench\\nsis-default-$r\\Halvery.cz" yes
SCRIPT
done
echo 'rmdir-tree "C:\bench"' >> "$script"
out=$(bash "$root/tests/wine/wine-session.sh" --gui "$prefix" "$programs/tests/wine/uidriver.exe" "$script" | tr -d '\r')
grep -q " 0 failed$" <<<"$out" || { echo "$out" >&2; echo "the Wine session failed" >&2; exit 1; }
sed -n 's/^setup.exe, Next to the report: \([0-9.]*\) ms$/\1/p' <<<"$out" > "$work/setup.ms"
sed -n 's/^run_timed.exe: \([0-9.]*\) ms.*/\1/p' <<<"$out" > "$work/start.ms"
sed -n 's/^nsis-stored.exe: \([0-9.]*\) ms.*/\1/p' <<<"$out" > "$work/nsis-stored.ms"
sed -n 's/^nsis-default.exe: \([0-9.]*\) ms.*/\1/p' <<<"$out" > "$work/nsis-default.ms"

# cp of the same files, natively, into a fresh folder each round.
: > "$work/cp.ms"
for _ in $(seq "$rounds"); do
  rm -rf "$work/target"; mkdir -p "$work/target"
  t0=$(date +%s%N); cp "${sources[@]}" "$work/target/"; t1=$(date +%s%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", (b - a) / 1e6 }' >> "$work/cp.ms"
done

# InstallPayload alone, inside one Windows process (no window, no licence, no process start).
in_wine=$(bash "$root/tests/wine/wine-session.sh" "$prefix" "$programs/benchmarks/install_payload_bench.exe" 'C:\bench-target' 20 | tr -d '\r')
payload_ms=$(sed -n 's/^InstallPayload: \([0-9.]*\) ms best.*/\1/p' <<<"$in_wine")

echo "payload: ${#names[@]} files, $payload_bytes bytes; $rounds rounds each, median (least) in ms"
[ "$nsis" = yes ] || echo "  NSIS not run: its installers are 32-bit programs and this machine runs no 32-bit code"
for what in setup nsis-stored nsis-default start cp; do
  [ -s "$work/$what.ms" ] || continue
  case $what in
    setup) label="setup.exe under Wine, Next to the report" ;;
    nsis-stored) label="NSIS, stored, /S under Wine, start to end" ;;
    nsis-default) label="NSIS, default compression, /S under Wine" ;;
    start) label="a program that does nothing, under Wine" ;;
    cp) label="cp of the same files, native" ;;
  esac
  printf '  %-44s %9s (%s)\n' "$label" "$(median "$work/$what.ms")" "$(least "$work/$what.ms")"
done
printf '  %-44s %9s (best of 20)\n' "InstallPayload alone under Wine" "$payload_ms"
s=$(median "$work/setup.ms")
echo "ratios of the medians:"
echo "  setup.exe / NSIS stored:  $(ratio "$s" "$(median "$work/nsis-stored.ms")")"
echo "  setup.exe / NSIS default: $(ratio "$s" "$(median "$work/nsis-default.ms")")"
echo "  setup.exe / cp:           $(ratio "$s" "$(median "$work/cp.ms")")"
echo "  InstallPayload / cp:      $(ratio "$payload_ms" "$(median "$work/cp.ms")")"

setup=$win/installer/setup.exe
size=$(stat -c %s "$setup")
payload=$("$build/tools/pe/peinfo" --rcdata-total "$setup")
echo "sizes: setup.exe $size bytes (payload $payload, stub $((size - payload)) = $(( (size - payload + 1023) / 1024 )) KiB);" \
     "NSIS stored $(stat -c %s "$work/nsis-stored.exe"), NSIS default $(stat -c %s "$work/nsis-default.exe")"
bash "$root/tests/wine/wine-prefix.sh" destroy "$prefix" >/dev/null
