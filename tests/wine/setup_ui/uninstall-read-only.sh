#!/usr/bin/env bash
# An installation whose drive has become read-only (T:, remounted so after setup.exe installed
# into T:\Holmar): the uninstaller removes nothing, quiet (exit code 1) or not (a box that names
# what could not be written and why, and the log). Every file, and the entry, stay as they were.
source "$(dirname "$0")/upgrade-lib.sh"

mount_drive size=64m
install_first
mount -o remount,ro "$mountpoint" || { fail "cannot make the drive read-only"; finish; }
run_script uninstall_read_only || fail "the scenario failed"
mount -o remount,rw "$mountpoint" || fail "cannot make the drive writable again"
expect_first_installation
finish "the read-only drive kept the installation whole, and the uninstaller said why"
