#!/usr/bin/env bash
# The stand-in host started from the folder the installer wrote: it finds the locale value
# under its own path, loads the Czech module Holmar.dll and the library Halvery.dll from beside
# it, and greets and decodes in Czech. Two Wine sessions: the installation, then the host.
# Registered as a test of the shipped 32-bit programs only.
source "$(dirname "$0")/../../standins/standins-lib.sh"

"$WINE_SESSION" --gui "$WINE_TEST_PREFIX" "$WINDOWS_UNDER_TEST/tests/wine/uidriver.exe" \
  "$WINDOWS_UNDER_TEST/tests/wine/setup_ui/installed_host.script" || { fail "the installation did not go through"; finish; }

dir="$WINE_TEST_PREFIX/drive_c/Morva host/Holmar"
[ -f "$dir/Holmar.exe" ] || { fail "no Holmar.exe in $dir"; finish; }
run_host "$dir"
rc=$?
[ "$rc" = 0 ] || fail "Holmar.exe ended with $rc"
[ "$(first_line "$dir/stdout")" = "$CZECH_GREETING" ] ||
  fail "greeting \"$(first_line "$dir/stdout")\", expected the Czech one: the locale value or Holmar.dll was not found"
[ "$(sed -n 2p "$dir/stdout")" = "class 0 new 130: Poplach vloupání [zone]" ] ||
  fail "the sample was not decoded through the installed Halvery.dll: \"$(sed -n 2p "$dir/stdout")\""
[ -s "$dir/stderr" ] && fail "unexpected errors: $(cat "$dir/stderr")"
finish
