# The tally of a test script's checks, sourced first by each: fail reports a check that failed
# and goes on; finish ends the script, 1 when any check failed, 0 with MESSAGE when none did;
# needs ends it at once when its registration did not set what it needs.
set -uo pipefail

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# finish [MESSAGE]
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "${1:-all checks passed}"
  exit 0
}

# needs VARIABLE...: each set, or the script ends with 2.
needs() {
  local variable
  for variable; do
    [ -n "${!variable:-}" ] || { echo "$(basename "$0"): $variable is not set" >&2; exit 2; }
  done
}
