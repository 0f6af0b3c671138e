#!/usr/bin/env bash
# Every DLL a program imports must be a known DLL: Windows loads those only from its system
# folder, and looks for any other name beside the program first, where a downloaded file may
# lie in wait. Prints each program's imports.
#   imports-known-dlls.sh OBJDUMP KNOWN_DLLS_LIST PROGRAM...
source "$(dirname "$0")/../checks.sh"
[ $# -ge 3 ] || { echo "usage: imports-known-dlls.sh OBJDUMP KNOWN_DLLS_LIST PROGRAM..." >&2; exit 2; }
objdump=$1 list=$2
shift 2
known=$(grep -v '^#' "$list")
[ -n "$known" ] || { fail "$list names no DLL"; finish; }
for program in "$@"; do
  dump=$("$objdump" -p "$program") || { fail "$program: objdump cannot read it"; continue; }
  # Delayed imports are loaded late by a search of their own: none may be there unread.
  delayed=$(sed -n 's/^Entry d \([0-9a-fA-F]*\) .*Delay Import Directory.*/\1/p' <<<"$dump")
  [ -n "$delayed" ] && [ -z "${delayed//0/}" ] || fail "$program has delayed imports (directory at ${delayed:-?})"
  imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump" | tr -d '\r')
  [ -n "$imports" ] || { fail "$program: no imports could be read"; continue; }
  echo "$program imports:" $imports
  for dll in $imports; do
    grep -qxF "$(tr '[:upper:]' '[:lower:]' <<<"$dll")" <<<"$known" || fail "$program imports $dll, which is no known DLL"
  done
done
finish "every import is a known DLL"
