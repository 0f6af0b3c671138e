# The shared part of the upgrade scenarios, sourced by each: a small drive T: of their own (a
# tmpfs mounted for the time of the scenario and given to the prefix), setup.exe's installation
# in T:\Holmar, and the checks of what a run of setup_next.exe, the next version's package,
# leaves there. Needs the right to mount (root); without it the scenario is reported skipped.
source "$(dirname "${BASH_SOURCE[0]}")/../../checks.sh"
needs WINE_SESSION WINE_TEST_PREFIX WINDOWS_UNDER_TEST
ui=$WINDOWS_UNDER_TEST/tests/wine/setup_ui
next_payload=$ui/next_package  # the files setup_next.exe carries, as the build made them

# What the Czech variant leaves in its folder, each name with the payload file it comes from.
declare -A installed_from=([Holmar.exe]=Holmar.exe [Holmar.dll]=Holmar.cz [Halvery.dll]=Halvery.cz
                           [Q51_server.exe]=Q51_server.exe [Holmar.cnt]=Holmar.cnt [HOLMAR.HLP]=HOLMAR.HLP)
# What setup writes beside the payload: the uninstaller (the same program in both packages) and
# the install record (which names the package's version and files).
setup_own=(uninstall.exe '~install.record')

drive=$WINE_TEST_PREFIX/dosdevices/t:
[ ! -e "$drive" ] && [ ! -L "$drive" ] || { fail "the prefix already has a drive T:"; finish; }
mountpoint=$(mktemp -d /tmp/holmar-upgrade.XXXXXX)
folder=$mountpoint/Holmar
first=$(mktemp -d /tmp/holmar-first.XXXXXX)  # setup.exe's installation as it was, to compare with
kept=$WINE_TEST_PREFIX/drive_c/upgrade-kept    # the same, where a script can read it (C:\upgrade-kept)
upgrade_cleanup() {
  [ "$(readlink "$drive")" = "$mountpoint" ] && rm -f "$drive"
  umount "$mountpoint" 2>/dev/null
  rmdir "$mountpoint"
  rm -rf "$first" "$kept"
}
trap upgrade_cleanup EXIT

# mount_drive OPTIONS: the tmpfs with OPTIONS (size=..., nr_inodes=...) as drive T:, holding
# the empty folder T:\Holmar. Ends the scenario as skipped when it cannot be mounted.
mount_drive() {
  if ! mount -t tmpfs -o "$1" holmar-upgrade "$mountpoint" 2>/dev/null; then
    echo "skipped: cannot mount a tmpfs here (the scenario needs root or CAP_SYS_ADMIN)"
    exit 77
  fi
  ln -s "$mountpoint" "$drive"
  mkdir "$folder"
}

# run_script NAME: uidriver runs NAME.script of this folder in one Wine session.
run_script() {
  "$WINE_SESSION" --gui "$WINE_TEST_PREFIX" "$WINDOWS_UNDER_TEST/tests/wine/uidriver.exe" "$ui/$1.script"
}

# The names in the target folder, one a line, sorted.
entries() { (cd "$folder" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort); }
expected_entries() { printf '%s\n' "${!installed_from[@]}" "${setup_own[@]}" | LC_ALL=C sort; }

# install_first: setup.exe installs into T:\Holmar; what it installed is kept to compare with.
install_first() {
  run_script install_first || { fail "setup.exe did not install into T:\\Holmar"; finish; }
  [ "$(entries)" = "$(expected_entries)" ] ||
    { fail "setup.exe's installation holds $(entries | tr '\n' ' ')"; finish; }
  local name
  for name in "${!installed_from[@]}"; do
    cmp -s "$folder/$name" "$next_payload/${installed_from[$name]}" &&
      fail "setup_next.exe carries setup.exe's $name: the scenario could not tell the two apart"
  done
  cp -p "$folder"/* "$first"
  mkdir -p "$kept" && cp -p "$folder"/* "$kept"
}

# expect_first_installation [OTHERS_ALLOWED]: every file of setup.exe's installation is there,
# byte for byte, its record among them; and nothing else unless OTHERS_ALLOWED is "others allowed".
expect_first_installation() {
  local name
  for name in "${!installed_from[@]}" "${setup_own[@]}"; do
    cmp -s "$folder/$name" "$first/$name" || fail "$name is not setup.exe's, whole"
  done
  [ "${1:-}" = "others allowed" ] || [ "$(entries)" = "$(expected_entries)" ] ||
    fail "the folder holds other files than the installation: $(entries | tr '\n' ' ')"
}

# expect_next_installation: the folder holds exactly the installed set, each file the one
# setup_next.exe carries, the uninstaller, and a record of its own.
expect_next_installation() {
  local name
  for name in "${!installed_from[@]}"; do
    cmp -s "$folder/$name" "$next_payload/${installed_from[$name]}" || fail "$name is not setup_next.exe's, whole"
  done
  cmp -s "$folder/uninstall.exe" "$first/uninstall.exe" || fail "uninstall.exe is not the package's uninstaller"
  cmp -s "$folder/~install.record" "$first/~install.record" && fail "the record is still setup.exe's"
  grep -q '1\.06\.000' "$folder/~install.record" || fail "the record does not name version 1.06.000"
  [ "$(entries)" = "$(expected_entries)" ] ||
    fail "the folder holds other files than the installation: $(entries | tr '\n' ' ')"
}
