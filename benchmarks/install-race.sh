#!/usr/bin/env bash
# One install race under Wine: the setup.exe of one build against NSIS installers of the same
# files, with xcopy, a do-nothing program and native cp as reference rows.
#   install-race.sh BUILD_DIR RACE_BUILD_DIR LABEL ROUNDS FIGURES_FILE [REFERENCE_BUILD_DIR]
# RACE_BUILD_DIR holds the setup.exe that races (BUILD_DIR itself, or the large payload's
# build); the Wine prefix BUILD_DIR/wineprefix-bench must exist. Prints the race's table and
# appends its headline figures to FIGURES_FILE as "LABEL KEY VALUE" lines. With
# REFERENCE_BUILD_DIR, that build's setup.exe runs in every round too, from its start to its
# main window (and Cancel), so that the start of the two is compared round by round.
#
# What is timed:
#   setup.exe from its start to its report (the shortcut dialog after the report line), in
#     three parts: start to the main window shown; pressing through the dialogs (Next, the
#     licence accepted), which is the user's time and is left out of the race figure; Next in
#     the licence dialog to the report. The race figure is the first and the last together.
#   NSIS /S, stored (SetCompress off) and with its default compression, from start to exit.
#   xcopy of the installed files, and a program that does nothing, from start to exit.
# Every contestant ends with the same state: the files under their installed names, the
# uninstaller, the install record and the Apps & features entry, and the locale value setup.exe
# writes. That state is setup.exe's own: it runs once first, and the
# NSIS installers are made to write what it left. A warm-up round comes first and is not
# counted; the order of the contestants turns every round; each round begins with every
# target deleted; nothing is cut short before a minute.
source "$(dirname "$0")/../tools/preamble.sh"
[ $# = 5 ] || [ $# = 6 ] ||
  { echo "usage: install-race.sh BUILD_DIR RACE_BUILD_DIR LABEL ROUNDS FIGURES_FILE [REFERENCE_BUILD_DIR]" >&2; exit 2; }
build=$(cd "$1" && pwd) race=$(cd "$2" && pwd) label=$3 rounds=$4 figures=$5 reference=${6:-}
prefix=$build/wineprefix-bench
source "$root/tests/wine/wine-env.sh"
wine_load "$prefix"
tree=windows target=x86-unicode
if [ "$wine_mode" = win64 ]; then tree=windows64 target=amd64-unicode; fi
programs=$race/$tree uidriver=$build/$tree/tests/wine/uidriver.exe
work=$build/bench-work/$label
rm -rf "$work"
mkdir -p "$work"
command -v makensis >/dev/null || { echo "makensis is missing (tools/bootstrap.sh installs nsis)" >&2; exit 1; }

cp "$programs/installer/setup.exe" "$programs/benchmarks/run_timed.exe" \
   "$programs/tests/wine/setup_ui/install_check.exe" "$work/"
if [ -n "$reference" ]; then
  mkdir "$work/reference"
  cp "$reference/$tree/installer/setup.exe" "$work/reference/"
fi

# session SCRIPT: runs a uidriver script in one GUI session of the prefix; its output, or the
# whole of it and a failure when a check failed.
session() {
  local out
  out=$(bash "$root/tests/wine/wine-session.sh" --gui "$prefix" "$uidriver" "$1" | tr -d '\r')
  grep -q " 0 failed$" <<<"$out" || { echo "$out" >&2; echo "install-race: the Wine session of $1 failed" >&2; return 1; }
  printf '%s\n' "$out"
}

# setup.exe as a user installs with it; with TIMED, stopwatch lines around its parts.
setup_run() {
  local timed=$1
  [ "$timed" = yes ] && echo 'stopwatch "setup.exe, ready"'
  cat <<'SCRIPT'
start setup.exe
window MAIN TForm setup
SCRIPT
  [ "$timed" = yes ] && echo 'stopwatch "setup.exe, start to the main window"'
  cat <<'SCRIPT'
control NEXT MAIN Button Next
click NEXT
window LIC TForm "Licence agreement"
control ACCEPT LIC Button Accept
control LNEXT LIC Button "&Next"
click ACCEPT
SCRIPT
  [ "$timed" = yes ] && echo 'stopwatch "setup.exe, pressing through the dialogs"'
  cat <<'SCRIPT'
click LNEXT
window SHORTCUTS TForm Shorcut
SCRIPT
  [ "$timed" = yes ] && echo 'stopwatch "setup.exe, Next to the report"'
  cat <<'SCRIPT'
control NO SHORTCUTS Button No
click NO
control OK MAIN Button OK
click OK
expect-exit 0
memory "setup.exe"
SCRIPT
}

# The end state, from setup.exe's own run: the value under the locale key (its name the path
# of the installed program) and the files in that program's folder.
delete_locale_key='start C:\windows\system32\reg.exe delete "HKCU\Software\Borland\Locales" /f
expect-exit any'
{ echo "timeout 60"; echo "$delete_locale_key"; setup_run no; } >"$work/first.script"
session "$work/first.script" >/dev/null
value=$(awk '
  /^\[/ { inside = tolower($0) ~ /^\[software\\\\borland\\\\locales\]/; next }
  inside && /^"/ { print; exit }' "$prefix/user.reg")
[[ $value =~ ^\"(.*)\"=\"(.*)\"$ ]] || { echo "install-race: setup.exe wrote no locale value" >&2; exit 1; }
program=${BASH_REMATCH[1]//\\\\/\\} data=${BASH_REMATCH[2]}
folder=${program%\\*} program_name=${program##*\\}
[[ $folder =~ ^[Cc]:\\ ]] || { echo "install-race: setup.exe installed outside drive C: ($folder)" >&2; exit 1; }
unix_folder=$prefix/drive_c/$(tr '\\' / <<<"${folder:3}")

# The payload as the build embedded it, and each installed file matched to its source.
sources=()
while IFS= read -r line; do sources+=("$line"); done < <(sed -n 's/^"\?[A-Z0-9_]*"\? RCDATA "\(.*\)"$/\1/p' "$programs/installer/payload.rc" | sed 's/\\\\/\\/g')
payload_bytes=$(cat "${sources[@]}" | wc -c)
mkdir -p "$work/installed" "$work/own"
installed=() own=()
shopt -s nullglob
for file in "$unix_folder"/*; do
  name=${file##*/} match=
  # What setup writes beside the payload: its uninstaller and the install record. NSIS writes
  # an uninstaller of its own, and the record as a file.
  case $name in
    uninstall.exe)
      cmp -s "$file" "$programs/installer/uninstall.exe" ||
        { echo "install-race: setup.exe installed an uninstall.exe that is not the build's" >&2; exit 1; }
      own+=("$name"); continue ;;
    '~install.record') cp "$file" "$work/own/$name"; own+=("$name"); continue ;;
  esac
  for source in "${sources[@]}"; do
    if cmp -s "$file" "$source"; then match=$source; break; fi
  done
  [ -n "$match" ] || { echo "install-race: setup.exe installed $name, which is none of the payload's files" >&2; exit 1; }
  cp "$match" "$work/installed/$name"
  installed+=("$name")
done
[ "${#installed[@]}" -gt 0 ] || { echo "install-race: setup.exe installed nothing in $folder" >&2; exit 1; }

# NSIS installers that leave the same state.
for kind in stored default; do
  {
    echo "Target $target"
    echo "Name \"Holmar\""
    echo "OutFile \"$work/nsis-$kind.exe\""
    echo "RequestExecutionLevel user"
    echo "InstallDir \"C:\\bench\\nsis-$kind\""
    [ "$kind" = stored ] && echo "SetCompress off"
    echo "Section"
    echo "  SetOutPath \"\$INSTDIR\""
    for name in "${installed[@]}"; do echo "  File \"$work/installed/$name\""; done
    echo "  WriteRegStr HKCU \"Software\\Borland\\Locales\" \"\$INSTDIR\\$program_name\" \"$data\""
    if [ ${#own[@]} -gt 0 ]; then
      # The same uninstaller, record and Apps & features entry as setup.exe's.
      echo "  File \"$work/own/~install.record\""
      echo "  WriteUninstaller \"\$INSTDIR\\uninstall.exe\""
      echo "  SetRegView 32"
      local_key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Holmar-nsis-$kind"
      for pair in "DisplayName=Holmar 1.05.000 Czech (C:\\bench\\nsis-$kind)" "DisplayVersion=1.05.000" \
                  "Publisher=Morva" "InstallLocation=\$INSTDIR" "UninstallString=\$\\\"\$INSTDIR\\uninstall.exe\$\\\"" \
                  "QuietUninstallString=\$\\\"\$INSTDIR\\uninstall.exe\$\\\" /S" \
                  "DisplayIcon=\$\\\"\$INSTDIR\\$program_name\$\\\"" "InstallDate=20261218"; do
        echo "  WriteRegStr HKLM \"$local_key\" \"${pair%%=*}\" \"${pair#*=}\""
      done
      for pair in EstimatedSize=1 NoModify=1 NoRepair=1; do
        echo "  WriteRegDWORD HKLM \"$local_key\" \"${pair%%=*}\" ${pair#*=}"
      done
    fi
    echo "SectionEnd"
    if [ ${#own[@]} -gt 0 ]; then
      # What NSIS's uninstaller does for the same installation: the files, the value, the entry.
      echo "Section \"Uninstall\""
      for name in "${installed[@]}" "${own[@]}"; do echo "  Delete \"\$INSTDIR\\$name\""; done
      echo "  RMDir \"\$INSTDIR\""
      echo "  DeleteRegValue HKCU \"Software\\Borland\\Locales\" \"\$INSTDIR\\$program_name\""
      echo "  SetRegView 32"
      echo "  DeleteRegKey HKLM \"$local_key\""
      echo "SectionEnd"
    fi
  } >"$work/nsis-$kind.nsi"
  makensis -V1 "$work/nsis-$kind.nsi" >/dev/null
done
# xcopy's source: the installed files inside the prefix.
rm -rf "$prefix/drive_c/bench-source"
cp -r "$work/installed" "$prefix/drive_c/bench-source"

# expect_state FOLDER: the files and the locale value a contestant left there.
expect_state() {
  for name in "${installed[@]}" "${own[@]}"; do echo "expect-file \"$1\\$name\" yes"; done
  echo "start install_check.exe registry \"$1\\$program_name\" \"$data\""
  echo "expect-exit 0"
}

contestant() {
  case $1 in
    setup) setup_run yes; expect_state "$folder" ;;
    nsis-stored | nsis-default)
      echo "start run_timed.exe $1.exe /S /D=C:\\bench\\$1"
      echo "expect-exit 0"
      expect_state "C:\\bench\\$1"
      ;;
    xcopy)
      echo 'start run_timed.exe xcopy.exe C:\bench-source C:\bench\xcopy /E /I /Q /Y'
      echo "expect-exit 0"
      for name in "${installed[@]}"; do echo "expect-file \"C:\\bench\\xcopy\\$name\" yes"; done
      ;;
    nothing)
      # run_timed.exe without a program only prints its usage.
      echo "start run_timed.exe run_timed.exe"
      echo "expect-exit 2"
      ;;
    reference)
      cat <<'SCRIPT'
stopwatch "reference setup.exe, ready"
start reference\setup.exe
window MAIN TForm setup
stopwatch "reference setup.exe, start to the main window"
control CANCEL MAIN Button Cancel
click CANCEL
expect-exit 0
SCRIPT
      ;;
  esac
}

contestants=(setup nsis-stored nsis-default xcopy nothing)
[ -z "$reference" ] || contestants+=(reference)
{
  echo "timeout 60"
  echo "poll 5"
  for r in $(seq 0 "$rounds"); do
    echo "echo round $r"
    echo "rmdir-tree \"$folder\""
    echo 'rmdir-tree "C:\bench"'
    echo "$delete_locale_key"
    for k in "${!contestants[@]}"; do contestant "${contestants[$(( (k + r) % ${#contestants[@]} ))]}"; done
  done
  echo "rmdir-tree \"$folder\""
  echo 'rmdir-tree "C:\bench"'
} >"$work/race.script"
out=$(session "$work/race.script")

# The uninstallers' sizes: NSIS's is the one its stored installer writes for the same package.
uninstaller_bytes= nsis_uninstaller_bytes=
if [ ${#own[@]} -gt 0 ]; then
  printf 'timeout 60\nrmdir-tree "C:\\bench"\nstart nsis-stored.exe /S /D=C:\\bench\\nsis-size\nexpect-exit 0\n' >"$work/nsis-size.script"
  session "$work/nsis-size.script" >/dev/null
  nsis_uninstaller_bytes=$(stat -c %s "$prefix/drive_c/bench/nsis-size/uninstall.exe")
  uninstaller_bytes=$(stat -c %s "$programs/installer/uninstall.exe")
  rm -rf "$prefix/drive_c/bench"
fi

# The figures, one "CONTESTANT ROUND VALUE" line each; round 0 is the warm-up.
awk '
  /^round [0-9]+$/ { round = $2; next }
  round == 0 { next }
  match($0, /^setup\.exe, (start to the main window|pressing through the dialogs|Next to the report): [0-9.]+ ms$/) {
    part = $0; sub(/^setup\.exe, /, "", part); sub(/:.*/, "", part)
    value = $0; sub(/^.*: /, "", value); sub(/ ms$/, "", value)
    key = part == "start to the main window" ? "window" : part == "pressing through the dialogs" ? "pressing" : "run"
    print "setup-" key, round, value
  }
  /^reference setup\.exe, start to the main window: [0-9.]+ ms$/ { print "reference-window", round, $(NF - 1) }
  /^setup\.exe: peak private / { print "setup-private", round, $4 / 1024; print "setup-resident", round, $8 / 1024 }
  /^(nsis-stored|nsis-default|xcopy|run_timed)\.exe: [0-9.]+ ms \(exit code/ {
    who = $1; sub(/\.exe:$/, "", who); if (who == "run_timed") who = "nothing"
    print who, round, $2
    if ($8 == "private") { print who "-private", round, $9 / 1024; print who "-resident", round, $13 / 1024 }
  }' <<<"$out" >"$work/figures"
awk '$1 == "setup-window" { w[$2] = $3 } $1 == "setup-run" { print "setup-raced", $2, w[$2] + $3 }
     $1 == "setup-window" || $1 == "setup-pressing" || $1 == "setup-run" { all[$2] += $3 }
     END { for (r in all) print "setup-all", r, all[r] }' "$work/figures" >>"$work/figures"

# cp of the same files, natively, into a fresh folder each round, after one round not counted.
for r in $(seq 0 "$rounds"); do
  rm -rf "$work/cp-target"
  t0=$(date +%s%N); cp -r "$work/installed" "$work/cp-target"; t1=$(date +%s%N)
  [ "$r" = 0 ] || awk -v r="$r" -v a="$t0" -v b="$t1" 'BEGIN { printf "cp %d %.3f\n", r, (b - a) / 1e6 }' >>"$work/figures"
done
rm -rf "$work/cp-target"

# InstallPayload alone, inside one Windows process of the same payload.
in_wine=$(bash "$root/tests/wine/wine-session.sh" "$prefix" "$programs/benchmarks/install_payload_bench.exe" \
          'C:\bench-target' "$rounds" | tr -d '\r')
payload_line=$(grep '^InstallPayload: ' <<<"$in_wine") || { echo "$in_wine" >&2; exit 1; }

# stats NAME: "median (least-most)" of a contestant's figures.
stats() {
  awk -v who="$1" '$1 == who { v[++n] = $3 } END {
    if (!n) { print "-"; exit }
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    printf "%8.1f (%.1f-%.1f)\n", m, v[1], v[n] }' "$work/figures"
}
median() { stats "$1" | awk '{ print $1 }'; }
# paired A B [C]: per round A / B (or A / (B - C)), "median (least-most)" of those ratios.
paired() {
  awk -v a="$1" -v b="$2" -v c="${3:-}" '
    $1 == a { x[$2] = $3 } $1 == b { y[$2] = $3 } c != "" && $1 == c { z[$2] = $3 }
    END {
      for (r in x) if ((r in y) && y[r] - (c != "" ? z[r] : 0) > 0) v[++n] = x[r] / (y[r] - (c != "" ? z[r] : 0))
      if (!n) { print "-"; exit }
      for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
      m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      printf "%.2f (%.2f-%.2f)\n", m, v[1], v[n] }' "$work/figures"
}

echo "payload $label: ${#installed[@]} files installed, $payload_bytes bytes embedded; Wine $wine_mode, NSIS $target"
echo "  $rounds rounds after a warm-up, the order turning; ms, median (least-most)"
row() { printf '  %-52s %s\n' "$1" "$2"; }
row "setup.exe, start to the main window" "$(stats setup-window)"
row "setup.exe, Next to the report" "$(stats setup-run)"
row "setup.exe, the two together (its race figure)" "$(stats setup-raced)"
row "setup.exe, pressing through its dialogs (not raced)" "$(stats setup-pressing)"
row "setup.exe, start to the report, all of it" "$(stats setup-all)"
[ -z "$reference" ] || row "the reference setup.exe, start to the main window" "$(stats reference-window)"
row "NSIS stored, /S, start to exit" "$(stats nsis-stored)"
row "NSIS default compression, /S, start to exit" "$(stats nsis-default)"
row "xcopy of the installed files under Wine" "$(stats xcopy)"
row "a program that does nothing, under Wine" "$(stats nothing)"
row "cp -r of the installed files, native" "$(stats cp)"
row "InstallPayload alone, in one process" "$(awk '{ printf "%8.1f (%.1f-%.1f)\n", $2, $5, $8 }' <<<"$payload_line")"
echo "  paired ratios, per round, median (least-most)"
row "setup.exe race figure / NSIS stored" "$(paired setup-raced nsis-stored)"
row "setup.exe race figure / NSIS default" "$(paired setup-raced nsis-default)"
row "setup.exe Next to the report / xcopy" "$(paired setup-run xcopy)"
row "setup.exe Next to the report / (xcopy - do-nothing)" "$(paired setup-run xcopy nothing)"
[ -z "$reference" ] || row "setup.exe start to the main window / the reference's" "$(paired setup-window reference-window)"
echo "  peak memory, MiB, median (least-most): private, resident"
for who in setup nsis-stored nsis-default xcopy nothing; do
  row "$who" "$(stats "$who-private" | sed 's/^ *//'), $(stats "$who-resident" | sed 's/^ *//')"
done

[ -z "$uninstaller_bytes" ] ||
  echo "  uninstaller: uninstall.exe $uninstaller_bytes bytes; NSIS's own uninstaller for the same package $nsis_uninstaller_bytes bytes"

xcopy_less_nothing=$(awk -v a="$(median xcopy)" -v b="$(median nothing)" 'BEGIN { printf "%.1f", a - b }')
copy_ms=$(awk '{ print $1 }' <<<"${payload_line#InstallPayload: }")
{
  echo "$label window $(median setup-window)"
  echo "$label raced $(median setup-raced)"
  echo "$label nsis-stored $(median nsis-stored)"
  echo "$label private $(median setup-private)"
  echo "$label nsis-private $(median nsis-stored-private)"
  echo "$label copy $copy_ms"
  echo "$label xcopy-less-nothing $xcopy_less_nothing"
  [ -z "$uninstaller_bytes" ] || echo "$label uninstaller $uninstaller_bytes"
  [ -z "$nsis_uninstaller_bytes" ] || echo "$label nsis-uninstaller $nsis_uninstaller_bytes"
  [ -z "$reference" ] || echo "$label window-to-reference $(paired setup-window reference-window | awk '{ print $1 }')"
} >>"$figures"
