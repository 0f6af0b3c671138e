#!/usr/bin/env bash
# Builds and runs the benchmarks; prints the figures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/tools/bootstrap.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
HALVERY_DLL=$build/windows/eventtext/Halvery.cz "$build/benchmarks/eventtext_bench" --benchmark_min_time=0.2
bash "$root/benchmarks/run-install-bench.sh" "$build"
