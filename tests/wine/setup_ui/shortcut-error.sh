#!/usr/bin/env bash
# The shortcut dialog's Yes when the shell-link object cannot be made: for the time of the
# scenario the class of the object names a library that is not there, and it is put back
# whatever happens, so the tests after this one make their links as usual.
source "$(dirname "$0")/../../checks.sh"
needs WINE_SESSION WINE_TEST_PREFIX WINDOWS_UNDER_TEST
reg() { "$WINE_SESSION" "$WINE_TEST_PREFIX" reg "$@" | tr -d '\r'; }

key='HKLM\Software\Classes\CLSID\{00021401-0000-0000-C000-000000000046}\InprocServer32'
library=$(reg query "$key" /ve | sed -n 's/^ *(Default) *REG_[A-Z_]* *//p')
[ -n "$library" ] || { fail "the shell-link class names no library in $key"; finish; }
trap 'reg add "$key" /ve /d "$library" /f >/dev/null' EXIT
reg add "$key" /ve /d 'C:\no such folder\no such.dll' /f >/dev/null || { fail "cannot point the class elsewhere"; finish; }

"$WINE_SESSION" --gui "$WINE_TEST_PREFIX" "$WINDOWS_UNDER_TEST/tests/wine/uidriver.exe" \
  "$WINDOWS_UNDER_TEST/tests/wine/setup_ui/shortcut_error.script" || fail "the scenario failed"
finish
