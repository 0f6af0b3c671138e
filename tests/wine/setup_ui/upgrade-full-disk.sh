#!/usr/bin/env bash
# An upgrade onto a drive that fills up part way: setup.exe installs into T:\Holmar, then the
# drive keeps room for setup_next.exe's bytes but can make only two more files (a tmpfs's
# inodes), so the free space passes and a write fails later. Afterwards every file is setup.exe's,
# byte for byte, and nothing else is in the folder: no temporary, backup or journal file.
source "$(dirname "$0")/upgrade-lib.sh"

mount_drive size=256m,nr_inodes=64
install_first
used=$(df --output=iused "$mountpoint" | tail -n 1 | tr -d ' ')
mount -o remount,nr_inodes=$((used + 2)) "$mountpoint" || { fail "cannot take the drive's inodes down to $((used + 2))"; finish; }

run_script upgrade_full_disk || fail "the scenario failed"
expect_first_installation
finish "the full disk left setup.exe's installation as it was"
