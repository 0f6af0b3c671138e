#!/usr/bin/env bash
# Unpacks Debian's source package into a folder of the build tree, once.
#   fetch-debian-source.sh PACKAGE DEST
# The version is whatever the configured archive offers, with Debian's patches applied.
# A later run finds DEST complete and returns at once; an interrupted run leaves no
# half-filled DEST behind, because the tree is unpacked beside it and moved in whole.
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 PACKAGE DEST" >&2; exit 2; }
package=$1
dest=$2

# Every unpacked Debian source tree carries debian/changelog; a bare or partial folder does not.
if [ -f "$dest/debian/changelog" ]; then
  exit 0
fi

parent=$(dirname "$dest")
mkdir -p "$parent"
work=$(mktemp -d "$parent/.fetch-$package.XXXXXX")
trap 'rm -rf "$work"' EXIT
# apt drops to its _apt user for downloads when that user may write here; otherwise it
# warns and downloads as the caller.
chmod 755 "$work"
chown _apt "$work" 2>/dev/null || true

fetch() { (cd "$work" && apt-get source -qq "$package"); }

source_indexes_present() {
  local f
  while read -r f; do
    [ -n "$f" ] && [ -e "$f" ] && return 0
  done < <(apt-get indextargets --format '$(FILENAME)' 'Created-By: Sources' 2>/dev/null)
  return 1
}

if ! fetch; then
  # A fresh machine may have deb-src enabled but never downloaded its index; that is the
  # one failure an update cures. Anything else (no network, no such package) is reported as is.
  if source_indexes_present; then
    echo "fetch-debian-source: apt-get source $package failed" >&2
    exit 1
  fi
  if [ "$(id -u)" != 0 ]; then
    echo "fetch-debian-source: the source package index is missing; run tools/bootstrap.sh as root" >&2
    exit 1
  fi
  echo "fetch-debian-source: downloading the source package index"
  apt-get update -qq
  rm -rf "${work:?}"/*
  fetch
fi

tree=
for d in "$work"/*/; do
  [ -f "$d/debian/changelog" ] || continue
  [ -z "$tree" ] || { echo "fetch-debian-source: more than one tree unpacked for $package" >&2; exit 1; }
  tree=${d%/}
done
[ -n "$tree" ] || { echo "fetch-debian-source: apt-get source $package unpacked nothing" >&2; exit 1; }

rm -rf "$dest"
mv "$tree" "$dest"
echo "fetch-debian-source: $package $(basename "$tree") in $dest"
