#!/usr/bin/env bash
# An upgrade onto a drive too full from the start: setup.exe installs into T:\Holmar, then a
# filler (T:\filler) leaves a few pages free, far less than setup_next.exe's files need. The
# scenario cancels the free-space box (nothing written), then frees the space and retries;
# afterwards the folder holds setup_next.exe's installation and nothing else.
source "$(dirname "$0")/upgrade-lib.sh"

mount_drive size=256m
install_first
mkdir "$mountpoint/filler"
free=$(df --output=avail -B1 "$mountpoint" | tail -n 1 | tr -d ' ')
fallocate -l $((free - 16 * 4096)) "$mountpoint/filler/filler" || { fail "cannot fill the drive"; finish; }
[ "$(stat -c %s "$next_payload/Holmar.exe")" -gt $((16 * 4096)) ] ||
  { fail "setup_next.exe's Holmar.exe would fit in what the filler leaves free"; finish; }

run_script upgrade_no_space || fail "the scenario failed"
expect_next_installation
finish "the free-space box wrote nothing on Cancel and installed on Retry"
