#!/usr/bin/env bash
# The layer check passes on the tree as it is, and finds an include planted to run back up (the
# keyboard layer reaching into the controls) and one planted into the portable rules from the
# Windows side, each named with its file.
#   check-layers-test.sh CHECK INSTALLER_DIR
source "$(dirname "$0")/../checks.sh"
check=$1
installer=$2

"$check" "$installer" || fail "the tree as it is has includes that run back up"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
plant() {  # plant FILE INCLUDE EXPECTED-LINE
  rm -rf "$work/installer"
  cp -r "$installer" "$work/installer"
  printf '#include "%s"\n' "$2" >> "$work/installer/$1"
  local out rc=0
  out=$("$check" "$work/installer") || rc=$?
  [ "$rc" = 1 ] || fail "$2 planted in $1: exit $rc, not 1"
  grep -qxF "$3" <<<"$out" || fail "$2 planted in $1: no line \"$3\" in: $out"
  grep -qxF "includes that run back up: 1" <<<"$out" || fail "$2 planted in $1: not counted once: $out"
}
plant win32/access/accessible_facts.cpp ui_kit.hpp \
  "win32/access/accessible_facts.cpp includes win32/controls/ui_kit.hpp, a higher layer"
plant run/journal.hpp registry.hpp "run/journal.hpp includes win32/system/registry.hpp, a higher layer"
finish "the tree holds, and both planted includes were found"
