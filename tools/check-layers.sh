#!/usr/bin/env bash
# Holds the installer's includes to its layers: a file includes only from its own folder and the
# folders listed before it in installer/layers.txt. Prints every include that runs back up and
# how many there are; exit 1 when there is any.
#   check-layers.sh [INSTALLER_DIR]
set -euo pipefail
dir=${1:-$(dirname "$0")/../installer}
cd "$dir"

declare -A rank home
n=0
while read -r folder; do
  case $folder in '' | '#'*) continue ;; esac
  rank[$folder]=$n
  n=$((n + 1))
done < layers.txt

# Which folder of the list each header lies in (directly, not in a folder below it).
for folder in "${!rank[@]}"; do
  for f in "$folder"/*.hpp; do
    [ -e "$f" ] || continue
    name=${f##*/}
    if [ -n "${home[$name]:-}" ]; then
      echo "check-layers: $name lies in both ${home[$name]} and $folder" >&2
      exit 2
    fi
    home[$name]=$folder
  done
done

up=0
for folder in "${!rank[@]}"; do
  for f in "$folder"/*.hpp "$folder"/*.cpp; do
    [ -e "$f" ] || continue
    while IFS= read -r included; do
      to=${home[$included]:-}
      [ -n "$to" ] || continue  # the system's, the C++ library's or another subsystem's
      if [ "${rank[$to]}" -gt "${rank[$folder]}" ]; then
        echo "${f#./} includes $to/$included, a higher layer"
        up=$((up + 1))
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f")
  done
done
echo "includes that run back up: $up"
[ "$up" = 0 ]
