#!/usr/bin/env bash
# Builds and runs the benchmarks; prints the figures.
source "$(dirname "$0")/preamble.sh"
build_everything
HALVERY_DLL=$build/windows/eventtext/Halvery.cz "$build/benchmarks/eventtext_bench" --benchmark_min_time=0.2
"$build/benchmarks/package_check_bench" --benchmark_min_time=0.5
bash "$root/benchmarks/run-install-bench.sh" "$build"
