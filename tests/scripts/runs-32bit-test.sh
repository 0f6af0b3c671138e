#!/usr/bin/env bash
# The probe agrees with the other sign of 32-bit x86 code, the C library's 32-bit loader asked
# for its version, and answers in one line of the agreed shape. (The probe bounds its own wait;
# the registration's timeout catches a probe that does not.)
#   runs-32bit-test.sh PROBE       exit 77 (skipped) where that loader is not installed
source "$(dirname "$0")/../checks.sh"
probe=$1
loader=/lib/ld-linux.so.2

t0=$(date +%s%N)
answer=$(bash "$probe")
rc=$?
ms=$((($(date +%s%N) - t0) / 1000000))
echo "probe: $answer (exit $rc, $ms ms)"
[ "$(printf '%s\n' "$answer" | wc -l)" = 1 ] || fail "more than one line: $answer"
case $rc:$answer in
  0:"yes: "* | 1:"no: "*) ;;
  *) fail "exit $rc does not go with \"$answer\"" ;;
esac

if [ ! -e "$loader" ]; then
  echo "SKIPPED: no $loader here to compare the answer with"
  exit 77
fi
if timeout -k 1 10 "$loader" --version >/dev/null 2>&1; then loader_runs=0; else loader_runs=1; fi
[ "$rc" = "$loader_runs" ] ||
  fail "the probe says \"$answer\", but $loader --version $([ "$loader_runs" = 0 ] && echo ran || echo did not run)"

finish "the probe agrees with $loader"
