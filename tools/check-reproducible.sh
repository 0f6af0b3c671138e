#!/usr/bin/env bash
# Builds the Windows deliverables of the commit checked out (HEAD) twice, each from its own copy
# of the sources in folders of different names and depths, and compares their SHA-256 digests:
# a reproducible build gives byte-identical setup.exe, uninstall.exe and Halvery.cz. Two whole
# builds: slow, so not part of run-tests.sh.
#   bash tools/check-reproducible.sh [WORK_DIR]     (WORK_DIR: kept afterwards; default a temporary one)
source "$(dirname "$0")/preamble.sh"
bash "$root/tools/bootstrap.sh"
commit=$(git -C "$root" rev-parse HEAD)
[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
  echo "check-reproducible: the working tree has changes; they are left out, HEAD ($commit) is built"
if [ $# -ge 1 ]; then
  work=$1
  mkdir -p "$work"
else
  work=$(mktemp -d /tmp/holmar-reproducible.XXXXXX)
  trap 'rm -rf "$work"' EXIT
fi
deliverables=(installer/setup.exe installer/uninstall.exe eventtext/Halvery.cz)

builds=("$work/one" "$work/second-build/of-the-same-commit")
for tree in "${builds[@]}"; do
  rm -rf "$tree"
  mkdir -p "$tree/src"
  git -C "$root" archive "$commit" | tar -x -C "$tree/src"
  # The unpacked libjpeg-turbo source package of this checkout's build, when there is one,
  # saves downloading it twice; it lies in a different folder in each build all the same.
  if [ -f "$build/_deps/libjpeg-turbo-src/debian/changelog" ]; then
    mkdir -p "$tree/build/_deps"
    cp -a "$build/_deps/libjpeg-turbo-src" "$tree/build/_deps/"
  fi
  echo "== building $commit in $tree"
  cmake -S "$tree/src" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$tree/build" --target windows >"$tree/build.log" 2>&1 ||
    { tail -30 "$tree/build.log"; echo "check-reproducible: the build in $tree failed" >&2; exit 1; }
done

rc=0
for file in "${deliverables[@]}"; do
  first=$(sha256sum <"${builds[0]}/build/windows/$file" | cut -d' ' -f1)
  second=$(sha256sum <"${builds[1]}/build/windows/$file" | cut -d' ' -f1)
  if [ "$first" = "$second" ]; then
    echo "identical  $first  $(basename "$file")"
  else
    echo "DIFFERENT  $first / $second  $(basename "$file")"
    echo "  first differing bytes (offset, octal values):"
    cmp -l "${builds[0]}/build/windows/$file" "${builds[1]}/build/windows/$file" | head -5 || true
    rc=1
  fi
done
[ $rc = 0 ] && echo "reproducible: both builds of $commit gave the same bytes" ||
  echo "NOT reproducible: the builds of $commit differ" >&2
exit $rc
