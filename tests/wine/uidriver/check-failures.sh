#!/usr/bin/env bash
# Runs uidriver on a script that must fail and checks that it fails for the marked reasons:
# exit code 1, one FAIL report for each line marked "# must fail" and for no other line, the
# tally, and the stop at the last marked line (a window that never came).
#   check-failures.sh DRIVER SCRIPT     WINE_SESSION and WINE_TEST_PREFIX come from the test.
source "$(dirname "$0")/../../checks.sh"
needs WINE_SESSION WINE_TEST_PREFIX
driver=$1 script=$2

output=$("$WINE_SESSION" --gui "$WINE_TEST_PREFIX" "$driver" "$script" | tr -d '\r')
rc=${PIPESTATUS[0]}
printf '%s\n' "$output"

[ "$rc" = 1 ] || fail "the driver exited with $rc, not 1"
marked=$(grep -n '# must fail$' "$script" | cut -d: -f1)
reported=$(printf '%s\n' "$output" | sed -n 's/^FAIL line \([0-9]*\):.*/\1/p')
[ -n "$marked" ] || fail "no line of $script is marked to fail"
[ "$marked" = "$reported" ] || fail "lines reported failing: $(echo $reported); marked: $(echo $marked)"
count=$(printf '%s\n' "$marked" | grep -c .)
printf '%s\n' "$output" | grep -Eqx "[0-9]+ passed, $count failed" || fail "no tally of $count failures"
last=$(printf '%s\n' "$marked" | tail -n 1)
printf '%s\n' "$output" | grep -q "^stopped at line $last:" || fail "the driver did not stop at line $last"

finish "the driver failed as marked"
