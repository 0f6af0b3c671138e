#!/usr/bin/env bash
# Builds setup.exe with the large payload (benchmarks/large_payload.cpp) in a build folder of
# its own, as a release is built: with HOLMAR_PAYLOAD_DIR naming the delivered files and
# HOLMAR_REQUIRE_PAYLOAD on. Both Windows trees, so that either kind of machine can race it.
#   build-large-setup.sh BUILD_DIR    prints the folder of that build (BUILD_DIR/bench-large)
source "$(dirname "$0")/../tools/preamble.sh"
build=$(cd "${1:-$build}" && pwd)
large=$build/bench-large
"$build/benchmarks/large_payload" "$build/windows/standins" "$large/payload" >&2
cmake -S "$root" -B "$large" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DHOLMAR_PAYLOAD_DIR="$large/payload" -DHOLMAR_REQUIRE_PAYLOAD=ON >/dev/null
cmake --build "$large" --target windows_twin >&2
echo "$large"
