#!/usr/bin/env bash
# What tests/wine/wine-env.sh decides for the Wine tests: the mode a new prefix gets (forced,
# or from the probe's answer), the locale a session gets, the twin's counterpart of a path of
# the 32-bit tree, and the machine a PE file is for.
#   wine-env-test.sh SOURCE_DIR
source "$(dirname "$0")/../checks.sh"
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The library is run from a copy beside a probe that answers as told, through the same
# relative path as in the source tree.
mkdir -p "$work/copy/tests/wine" "$work/copy/tools"
cp "$source_dir/tests/wine/wine-env.sh" "$work/copy/tests/wine/"
cat >"$work/copy/tools/runs-32bit.sh" <<'PROBE'
echo "$PROBE_ANSWER"
[ "${PROBE_ANSWER%%:*}" = yes ]
PROBE
source "$work/copy/tests/wine/wine-env.sh"

# choose FORCED PROBE_ANSWER WINE32_PRESENT EXPECTED_MODE EXPECTED_WHY_PART
choose() {
  local forced=$1 answer=$2 wine32=$3 mode=$4 why=$5
  WINE32_LOADER=$work/wine32
  if [ "$wine32" = yes ]; then : >"$work/wine32"; chmod +x "$work/wine32"; else rm -f "$work/wine32"; fi
  wine_mode= wine_mode_why=
  HOLMAR_WINE_MODE=$forced PROBE_ANSWER=$answer wine_choose_mode 2>/dev/null
  local rc=$?
  if [ "$mode" = error ]; then
    [ "$rc" != 0 ] || fail "HOLMAR_WINE_MODE=$forced was taken as mode $wine_mode"
    return
  fi
  [ "$rc" = 0 ] || fail "HOLMAR_WINE_MODE=$forced, probe \"$answer\": failed with $rc"
  [ "$wine_mode" = "$mode" ] || fail "HOLMAR_WINE_MODE=$forced, probe \"$answer\": mode $wine_mode, expected $mode"
  case $wine_mode_why in
    *"$why"*) ;;
    *) fail "HOLMAR_WINE_MODE=$forced, probe \"$answer\": the reason \"$wine_mode_why\" does not say \"$why\"" ;;
  esac
}
#      forced  probe answer                    wine32 mode   the reason says
choose auto    "yes: a 32-bit x86 program ran" yes    win32  "runs 32-bit x86 code"
choose ""      "yes: a 32-bit x86 program ran" yes    win32  "runs 32-bit x86 code"
choose auto    "no: Exec format error"         yes    win64  "cannot run 32-bit x86 code (Exec format error)"
choose auto    "yes: a 32-bit x86 program ran" no     win64  "wine32 is not installed"
choose win64   "yes: a 32-bit x86 program ran" yes    win64  "forced by HOLMAR_WINE_MODE=win64"
choose win32   "no: Exec format error"         yes    win32  "forced by HOLMAR_WINE_MODE=win32"
choose win16   "yes: a 32-bit x86 program ran" yes    error  ""

# The locale of a Wine session: one with UTF-8 letters whatever the caller's, none included.
# locale_for [VARIABLE=VALUE...]: the caller's only locale variables.
locale_for() {
  local charmap
  charmap=$(env -i PATH="$PATH" "$@" bash -c 'source "$1"; wine_enter "$2" win32; locale charmap' \
            locale_for "$work/copy/tests/wine/wine-env.sh" "$work/prefix" 2>&1)
  [ "$charmap" = UTF-8 ] || fail "a caller with \"$*\" gives Wine the character set \"$charmap\", not UTF-8"
}
locale_for                                  # none at all
locale_for LANG=C
locale_for LC_ALL=POSIX LANG=C.UTF-8
locale_for LC_CTYPE=C LANGUAGE=cs

# The two trees, a program of each, one that only the 32-bit tree has, and a neighbour whose
# name begins like the 32-bit tree's.
tree32=$work/build/windows tree64=$work/build/windows64
mkdir -p "$tree32/tests" "$tree64/tests" "$work/build/windowsX"
touch "$tree32/tests/a.exe" "$tree64/tests/a.exe" "$tree32/tests/only32.exe" "$work/build/windowsX/a.exe"

# maps MODE PATH EXPECTED (EXPECTED "error": refused)
maps() {
  local mode=$1 path=$2 expected=$3 got rc
  wine_mode=$mode wine_tree32=$tree32 wine_tree64=$tree64
  got=$(wine_tree_path "$path" 2>"$work/stderr")
  rc=$?
  if [ "$expected" = error ]; then
    [ "$rc" != 0 ] || fail "$mode $path: taken as $got, expected a refusal"
    grep -q "$path" "$work/stderr" && grep -q "$tree64" "$work/stderr" ||
      fail "$mode $path: the refusal does not name both files: $(cat "$work/stderr")"
  else
    [ "$rc" = 0 ] && [ "$got" = "$expected" ] || fail "$mode $path: got \"$got\" (exit $rc), expected \"$expected\""
  fi
}
#    mode  path                           expected
maps win64 "$tree32/tests/a.exe"          "$tree64/tests/a.exe"
maps win64 "$tree32"                      "$tree64"
maps win64 "$tree32/tests/new-output.txt" "$tree64/tests/new-output.txt"
maps win64 "$tree64/tests/a.exe"          "$tree64/tests/a.exe"
maps win64 "$work/build/windowsX/a.exe"   "$work/build/windowsX/a.exe"
maps win64 "reg"                          "reg"
maps win64 "tests/a.exe"                  "tests/a.exe"
maps win64 "$tree32/tests/only32.exe"     error
maps win32 "$tree32/tests/a.exe"          "$tree32/tests/a.exe"
maps win32 "$tree32/tests/only32.exe"     "$tree32/tests/only32.exe"

# pe FILE_BYTES EXPECTED: a file of those bytes (printf format) is for EXPECTED.
pe() {
  printf "$1" >"$work/pe"
  local got
  got=$(wine_pe_machine "$work/pe")
  [ "$got" = "$2" ] || fail "PE machine of \"$1\": $got, expected $2"
}
# A DOS header whose e_lfanew (at 60) points just behind it, at 64.
header="MZ$(printf '\\0%.0s' {1..58})\\x40\\0\\0\\0"
pe "${header}PE\0\0\x4c\x01"  i386
pe "${header}PE\0\0\x64\x86"  x86-64
pe "${header}PE\0\0\xc4\x01"  other    # 32-bit ARM
pe "${header}"                other    # cut off before the PE header
pe "#!/bin/sh\n"              other

finish
