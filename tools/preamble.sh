# The preamble of the build scripts in tools/, sourced first by each: strict mode, the source
# folder (root), the build folder (build, moved by BUILD_DIR) and the step they all begin with.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}

# build_everything: installs what is missing, configures and builds both halves.
build_everything() {
  bash "$root/tools/bootstrap.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build"
}
