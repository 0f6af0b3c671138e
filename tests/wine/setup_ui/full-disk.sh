#!/usr/bin/env bash
# A reinstallation onto a disk too small for it: a small tmpfs, mounted for the time of the
# scenario and given to the prefix as drive T:, holds an earlier installation and room for the
# new files up to Holmar.exe but not for Holmar.exe itself. The run asks for room before it
# writes anything; cancelled, the old installation is exactly as it was and nothing else lies
# in the folder. The drive and the mount go whatever happens.
#   full-disk.sh SHIPPED_TREE    the Windows tree whose payload setup.exe carries, in both modes
source "$(dirname "$0")/../../checks.sh"
needs WINE_SESSION WINE_TEST_PREFIX WINDOWS_UNDER_TEST
[ $# = 1 ] || { echo "usage: full-disk.sh SHIPPED_TREE" >&2; exit 2; }
STANDIN_DIR=$1/standins HALVERY_CZ=$1/eventtext/Halvery.cz

page=4096
pages() { echo $(( ($(stat -c %s "$1") + page - 1) / page )); }
# What the payload writes before Holmar.exe, in the order of the file list, and the old files.
before=("$HALVERY_CZ" "$STANDIN_DIR/Q51_server.exe" "$STANDIN_DIR/Holmar.cnt" "$STANDIN_DIR/Holmar.cz")
old_files=(Holmar.exe Holmar.dll Halvery.dll HOLMAR.HLP)
needed_pages=$(( 1 + ${#old_files[@]} + 2 ))  # file.lst, one page each old file, two to spare
for f in "${before[@]}"; do needed_pages=$(( needed_pages + $(pages "$f") )); done
[ "$(pages "$STANDIN_DIR/Holmar.exe")" -gt 2 ] || { fail "Holmar.exe is too small to fill the disk"; finish; }

drive=$WINE_TEST_PREFIX/dosdevices/t:
[ ! -e "$drive" ] && [ ! -L "$drive" ] || { fail "the prefix already has a drive T:"; finish; }
mountpoint=$(mktemp -d /tmp/holmar-full-disk.XXXXXX)
kept=$(mktemp -d /tmp/holmar-old-files.XXXXXX)  # the old files as they were, to compare with
cleanup() {
  [ "$(readlink "$drive")" = "$mountpoint" ] && rm -f "$drive"
  umount "$mountpoint" 2>/dev/null
  rmdir "$mountpoint"
  rm -rf "$kept"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=$(( needed_pages * page )) holmar-full-disk "$mountpoint" 2>/dev/null; then
  echo "skipped: cannot mount a tmpfs here (the scenario needs root or CAP_SYS_ADMIN)"
  exit 77
fi
ln -s "$mountpoint" "$drive"

folder=$mountpoint/Holmar
mkdir "$folder"
for name in "${old_files[@]}"; do printf 'the old %s, whole\r\n' "$name" | tee "$kept/$name" >"$folder/$name"; done

"$WINE_SESSION" --gui "$WINE_TEST_PREFIX" "$WINDOWS_UNDER_TEST/tests/wine/uidriver.exe" \
  "$WINDOWS_UNDER_TEST/tests/wine/setup_ui/full_disk.script" || fail "the scenario failed"

for name in "${old_files[@]}"; do
  cmp -s "$folder/$name" "$kept/$name" || fail "$name is not the old one, whole"
done
left=$(cd "$folder" && ls -A | sort | paste -sd' ')
[ "$left" = "$(printf '%s\n' "${old_files[@]}" | sort | paste -sd' ')" ] || fail "the folder holds other files: $left"
finish "the full disk left every old file as it was"
