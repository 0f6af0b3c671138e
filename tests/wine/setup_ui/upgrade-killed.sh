#!/usr/bin/env bash
# An upgrade ended part way: setup.exe installs into T:\Holmar, then setup_next.exe starts to
# upgrade it and is killed (SIGKILL, as a crash or "End task" would end it, with no chance to
# clean up) while it writes its large Holmar.exe: once a file in the folder is larger than any
# of the installation's, all the files before it in the list have been written, and the copy
# of that one lasts some tens of milliseconds more. Afterwards every file of the installation
# is still setup.exe's, byte for byte; the next run of setup_next.exe installs and leaves
# nothing of the killed run behind.
source "$(dirname "$0")/upgrade-lib.sh"

# The names in the folder that no installation has: what the run writes besides the files.
other_entries() { entries | grep -vxF -f <(expected_entries) | tr '\n' ' '; }
# The process of setup_next.exe in this prefix, as this system knows it, into `process`: Wine
# gives the program's path for its first argument.
process=
find_setup() {
  local entry first
  process=
  for entry in /proc/[0-9]*; do
    { IFS= read -r -d '' first <"$entry/cmdline"; } 2>/dev/null || continue
    [[ ${first,,} == *setup_next.exe ]] || continue
    { tr '\0' '\n' <"$entry/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINE_TEST_PREFIX" || continue
    process=${entry#/proc/}
    return
  done
}
# A pause of a millisecond or so without starting a program: a read that nothing answers.
idle_pipe=$(mktemp -u /tmp/holmar-idle.XXXXXX)
mkfifo "$idle_pipe" && exec {idle}<>"$idle_pipe" && rm -f "$idle_pipe"
pause() { read -r -t "$1" -u "$idle" _; }

mount_drive size=256m
install_first

# Larger than any file of the installation: only the run's large Holmar.exe, being written.
large=$(( $(stat -c %s "$first"/* | sort -n | tail -n 1) + 1024 * 1024 ))

run_script upgrade_killed &
session=$!
deadline=$((SECONDS + 60))
while find_setup; [ -z "$process" ] && [ $SECONDS -lt $deadline ]; do pause 0.02; done
if [ -z "$process" ]; then
  fail "setup_next.exe did not start"
else
  while [ -z "$(find "$folder" -type f -size +${large}c -print -quit)" ] && [ $SECONDS -lt $deadline ] &&
        kill -0 "$process" 2>/dev/null; do
    pause 0.001
  done
  kill -KILL "$process" 2>/dev/null || fail "setup_next.exe had ended before it could be killed: nothing was cut short"
fi
wait "$session" || fail "the killed run's scenario failed"

left=$(other_entries)
[ -n "$left" ] || fail "the killed run left nothing in the folder: it was not ended part way"
echo "the killed run left: $left"
expect_first_installation "others allowed"

run_script install_next || fail "the next run did not install"
expect_next_installation
finish "the killed run left setup.exe's installation working, and the next run installed"
