#!/usr/bin/env bash
# Builds everything and runs every test: native unit tests and the Wine tests. Ends with one
# line saying how the Wine tests ran (32-bit programs, or their 64-bit twin) and what was skipped.
source "$(dirname "$0")/preamble.sh"
source "$root/tests/wine/wine-env.sh"
build_everything
cd "$build"
mkdir -p Testing
log=$build/Testing/run-tests.log start=$build/Testing/run-tests.start
touch "$start"
rc=0
ctest --output-on-failure -j2 | tee "$log" || rc=$?

prefix=$build/wineprefix
if [ "$(wine_mode_file "$prefix")" -nt "$start" ] && wine_load "$prefix" 2>/dev/null; then
  case $wine_mode in
    win32) how="32-bit programs under wine32" ;;
    win64) how="the 64-bit twin under wine64" ;;
  esac
  how="$how, $wine_mode_why"
else
  how="did not run"
fi
# ctest lists what it skipped under "The following tests did not run:".
skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (\(Skipped\|Disabled\))$/\1/p' "$log" | paste -sd, - | sed 's/,/, /g')
echo "Wine tests: $how; skipped: ${skipped:-none}"
exit $rc
