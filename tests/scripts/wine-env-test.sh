#!/usr/bin/env bash
# What tests/wine/wine-env.sh decides for the Wine tests: the mode a new prefix gets (forced,
# or from the probe's answer), the locale a session gets, the Windows tree the mode puts
# under test, and the machine a PE file is for.
#   wine-env-test.sh SOURCE_DIR
source "$(dirname "$0")/../checks.sh"
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The library is run from a copy beside a probe that answers as told.
mkdir -p "$work/copy/tests/wine"
cp "$source_dir/tests/wine/wine-env.sh" "$work/copy/tests/wine/"
cat >"$work/copy/tests/wine/runs-32bit.sh" <<'PROBE'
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

# The tree under test: a link to the shipped tree in win32 mode, to the twin in win64 mode.
tree32=$work/build/windows tree64=$work/build/windows64 link=$work/build/windows-under-test
mkdir -p "$tree32" "$tree64"

# links MODE EXPECTED_TARGET (EXPECTED_TARGET "error": refused, the link left as it was)
links() {
  local mode=$1 expected=$2 before
  before=$(readlink "$link" 2>/dev/null)
  wine_link_tree "$link" "$mode" "$tree32" "$tree64" 2>"$work/stderr"
  local rc=$?
  if [ "$expected" = error ]; then
    [ "$rc" != 0 ] || fail "$mode: linked to $(readlink "$link"), expected a refusal"
    [ -s "$work/stderr" ] || fail "$mode: refused without a word"
    [ "$(readlink "$link" 2>/dev/null)" = "$before" ] || fail "$mode: the refusal changed the link to $(readlink "$link")"
  else
    [ "$rc" = 0 ] && [ -L "$link" ] && [ "$(readlink "$link")" = "$expected" ] ||
      fail "$mode: the link points at \"$(readlink "$link")\" (exit $rc), expected $expected"
  fi
}
links win64 "$tree64"   # made
links win32 "$tree32"   # replaced, not made inside the old target
[ ! -L "$tree64/windows" ] || fail "the old link's target got a link inside it"
links win16 error
rm -r "$tree64"
links win64 error       # a tree that is not built
rm "$link" && mkdir "$link"
links win32 error       # a real folder in the link's place is no one's to replace
[ -d "$link" ] && [ ! -L "$link" ] || fail "the folder in the link's place was replaced"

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
