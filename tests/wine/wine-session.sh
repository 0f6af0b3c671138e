#!/usr/bin/env bash
# Runs one program under Wine in the test prefix, as one session that ends its wineserver.
#   wine-session.sh [--gui] [--only-32bit] PREFIX PROGRAM [ARGS...]
#   wine-session.sh --script [--only-32bit] PREFIX SCRIPT [ARGS...]
# --gui runs it on a private Xvfb display (private-display.sh), of 1024x768 unless
# HOLMAR_XVFB_SCREEN says another size (a window at 192 dpi needs more).
# The exit code is the program's.
# --script runs a Unix script natively instead, one that starts sessions of its own through
# $WINE_SESSION in $WINE_TEST_PREFIX (both set for it).
# --only-32bit marks a test that means nothing in the prefix's win64 mode (the 64-bit twin):
# there it ends at once with 77, which its registration reports as skipped.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
gui=0 only32=0 script=0
while :; do
  case ${1:-} in
    --gui) gui=1; shift ;;
    --only-32bit) only32=1; shift ;;
    --script) script=1; shift ;;
    *) break ;;
  esac
done
[ $# -ge 2 ] && [ "$gui$script" != 11 ] || {
  echo "usage: wine-session.sh [--gui | --script] [--only-32bit] PREFIX PROGRAM [ARGS...]" >&2
  exit 2
}
prefix=$1; shift
wine_load "$prefix" || exit 1

if [ "$only32" = 1 ] && [ "$wine_mode" != win32 ]; then
  echo "SKIPPED: $(basename "$1") only means something in 32-bit x86 code; this run uses the 64-bit twin ($wine_mode_why)"
  exit 77
fi
# Where 32-bit code cannot run, a 32-bit program would fail for that reason alone: say so.
if [ "$wine_mode" = win64 ] && [ -f "$1" ] && [ "$(wine_pe_machine "$1")" = i386 ]; then
  echo "wine-session: $1 is 32-bit x86 code, which this run ($wine_mode_why) does not start" >&2
  exit 1
fi

if [ "$script" = 1 ]; then
  WINE_SESSION="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")" WINE_TEST_PREFIX=$prefix "$@"
  rc=$?
else
  # One session: the program, then the end of its wineserver.
  if [ "$gui" = 1 ]; then
    source "$(dirname "$0")/private-display.sh"
    # A session ended by a signal (a test's timeout) ends its display too.
    trap display_stop EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
    display_start "${HOLMAR_XVFB_SCREEN:-1024x768x24}" || exit 1
  fi
  "$wine_loader" "$@"
  rc=$?
  "$wine_server" -w
  # A program that fails without a word (Wine could not start it, or it crashed) still names
  # its exit code.
  [ "$rc" = 0 ] || echo "wine-session: $(basename "$1") ended with exit code $rc" >&2
fi
# 77 means "skipped" to the registration of a 32-bit-only test: from the program, it is a failure.
if [ "$only32" = 1 ] && [ "$rc" = 77 ]; then
  echo "wine-session: the program ended with 77, which would read as skipped; reported as 1" >&2
  exit 1
fi
exit $rc
