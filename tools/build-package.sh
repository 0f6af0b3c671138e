#!/usr/bin/env bash
# Builds everything (native tools and the Windows deliverables) and shows the result at work.
source "$(dirname "$0")/preamble.sh"
build_everything

win=$build/windows
echo
setup=$win/installer/setup.exe
payload=$("$build/tools/pe/peinfo" --rcdata-total "$setup")
echo "== setup.exe ($(stat -c %s "$setup") bytes, of which payload $payload): $setup"
echo "== Halvery.cz ($(stat -c %s "$win/eventtext/Halvery.cz") bytes): $win/eventtext/Halvery.cz"
echo "== What the library answers for a burglary alarm and its restore:"
"$build/tools/eventinfo/eventinfo" 0 new 130
"$build/tools/eventinfo/eventinfo" 0 restore 130
echo "== The catalogue of class 2 (disarming / arming):"
"$build/tools/eventinfo/eventinfo" 2
