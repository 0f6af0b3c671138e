#!/usr/bin/env bash
# The windows at 144 and 192 dpi: for each, the prefix's DPI (LogPixels of the user's desktop)
# is set for the time of its scenario, on a screen large enough for the windows, and put back
# as it was whatever happens, so the tests after this one run at 96 dpi as before.
source "$(dirname "$0")/../../checks.sh"
needs WINE_SESSION WINE_TEST_PREFIX WINDOWS_UNDER_TEST
reg() { "$WINE_SESSION" "$WINE_TEST_PREFIX" reg "$@" | tr -d '\r'; }

key='HKCU\Control Panel\Desktop'
before=$(reg query "$key" /v LogPixels 2>/dev/null | sed -n 's/^ *LogPixels *REG_DWORD *//p')
restore() {
  if [ -n "$before" ]; then reg add "$key" /v LogPixels /t REG_DWORD /d "$((before))" /f >/dev/null
  else reg delete "$key" /v LogPixels /f >/dev/null 2>&1; fi
}
trap restore EXIT
for dpi in 144 192; do
  reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null || { fail "cannot set the DPI to $dpi"; continue; }
  HOLMAR_XVFB_SCREEN=2560x1600x24 "$WINE_SESSION" --gui "$WINE_TEST_PREFIX" \
    "$WINDOWS_UNDER_TEST/tests/wine/uidriver.exe" "$WINDOWS_UNDER_TEST/tests/wine/setup_ui/windows_${dpi}dpi.script" ||
    fail "the scenario at $dpi dpi failed"
done
finish
