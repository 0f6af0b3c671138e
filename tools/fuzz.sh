#!/usr/bin/env bash
# Fuzzes every target of tests/fuzz (or those named) for SECONDS each, 60 unless given, one after
# another, under nice:
#   tools/fuzz.sh [SECONDS] [TARGET...]
# Each starts from its corpus in the repository, which it only reads; what it finds goes to
# BUILD/fuzz/found/TARGET. An input that breaks a promise is kept as BUILD/fuzz/failed/TARGET-*
# and named at the end: once the reader is fixed, copy it into
# tests/fuzz/corpus/TARGET/regressions/, so that the tests replay it from then on. The last
# lines of each run (executions, coverage, time) are printed; the whole log is in
# BUILD/fuzz/logs/TARGET.log.
source "$(dirname "$0")/preamble.sh"
seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
bash "$root/tools/bootstrap.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice cmake --build "$build" --target fuzz >/dev/null
fuzz=$build/fuzz
if [ "$(cat "$fuzz/engine")" != libFuzzer ]; then
  echo "fuzz: the targets were built without libFuzzer (no clang with its runtime): they only replay" >&2
  exit 1
fi
if [ $# = 0 ]; then
  # The one list of targets, as CMake reads it.
  mapfile -t targets < <(sed -n '/^set(FUZZ_TARGETS/,/^)/{s/^  \([a-z_]*\).*/\1/p}' "$root/tests/fuzz/targets.cmake")
else
  targets=("$@")
fi
mkdir -p "$fuzz/failed" "$fuzz/logs"
failed=()
for target in "${targets[@]}"; do
  mkdir -p "$fuzz/found/$target"
  echo "== $target, ${seconds} s"
  # -timeout: an input that takes longer than that is a hang; -print_final_stats: the figures.
  if nice "$fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$fuzz/failed/$target-" "$fuzz/found/$target" "$root/tests/fuzz/corpus/$target" \
       >"$fuzz/logs/$target.log" 2>&1; then
    grep -E '^(#[0-9]+[[:space:]]+DONE|Done |stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb))' \
      "$fuzz/logs/$target.log"
  else
    tail -n 30 "$fuzz/logs/$target.log"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} != 0 ]; then
  echo "fuzz: failed: ${failed[*]}; their inputs:" >&2
  ls "$fuzz/failed" >&2
  exit 1
fi
