#!/usr/bin/env bash
# The stand-in host started from the folder the installer wrote: it finds the locale value
# under its own path, loads the Czech module Holmar.dll and the library Halvery.dll from beside
# it, and greets and decodes in Czech. Two Wine sessions: the installation, then the host.
source "$(dirname "$0")/../../standins/standins-lib.sh"

# The shipped 32-bit program only: in the prefix's win64 mode it is reported as skipped.
if [ "$wine_mode" != win32 ]; then
  echo "skipped: the prefix runs the 64-bit twin ($wine_mode_why)"
  exit 77
fi
for needed in UIDRIVER INSTALL_SCRIPT; do
  [ -n "${!needed:-}" ] || { echo "installed-host: $needed is not set" >&2; exit 2; }
done

"$WINE_SESSION" --gui "$WINE_TEST_PREFIX" "$UIDRIVER" "$INSTALL_SCRIPT" || { fail "the installation did not go through"; finish; }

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
