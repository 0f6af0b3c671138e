#!/usr/bin/env bash
# Runs one program under Wine in the test prefix, as one session that ends its wineserver.
#   wine-session.sh [--gui] PREFIX PROGRAM [ARGS...]
# --gui runs it on a private Xvfb display. The exit code is the program's.
set -uo pipefail
gui=0
[ "${1:-}" = --gui ] && { gui=1; shift; }
prefix=$1; shift
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
[ -f "$prefix/system.reg" ] || { echo "wine-session: no prefix at $prefix (run the wine_prefix fixture)" >&2; exit 1; }

# One session: the program, then the end of its wineserver. Written out for bash -c because
# xvfb-run is a dash script and would drop an exported bash function.
session='wine "$@"; rc=$?; wineserver -w; exit $rc'
if [ "$gui" = 1 ]; then
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$session" session "$@"
else
  bash -c "$session" session "$@"
fi
