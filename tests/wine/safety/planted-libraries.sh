#!/usr/bin/env bash
# setup.exe started from a folder where libraries were planted under the names of system ones
# (as a Downloads folder may hold them), with Wine told to prefer such libraries for setup.exe
# alone, as Windows looks beside a program for any library that is no known DLL. A full Czech
# installation with both links must run no planted library's code: each leaves a marker file
# when it runs. Then the same libraries lie planted beside uninstall.exe in the installation
# folder, Wine told to prefer them for it, and its quiet uninstall (from that file and from its
# copy) must run none of them either.
source "$(dirname "$0")/safety-lib.sh"

work_folder planted-run
cp "$setup_ui_dir/setup.exe" "$setup_ui_dir/install_check.exe" "$setup_ui_dir/apps_entry_check.exe" "$work/"
planted=()
for library in "$safety_dir"/planted/*.dll; do
  cp "$library" "$work/"
  planted+=("$(basename "$library" .dll)")
done
[ "${#planted[@]}" -gt 0 ] || { fail "no planted libraries in $safety_dir/planted"; finish; }
echo "planted beside setup.exe: ${planted[*]}"

# Native first for setup.exe only: Wine's own start-up and the helper programs keep their
# libraries, and the key goes whatever happens, so the tests after this one run as usual.
keys=('HKEY_CURRENT_USER\Software\Wine\AppDefaults\setup.exe' 'HKEY_CURRENT_USER\Software\Wine\AppDefaults\uninstall.exe')
trap 'for key in "${keys[@]}"; do reg delete "$key" /f >/dev/null 2>&1; done' EXIT
{
  printf 'Windows Registry Editor Version 5.00\r\n'
  for key in "${keys[@]}"; do
    printf '\r\n[%s\\DllOverrides]\r\n' "$key"
    printf '"%s"="native,builtin"\r\n' "${planted[@]}"
  done
} >"$work/prefer-planted.reg"
wine_run regedit /S "Z:$(tr / '\\' <<<"$work/prefer-planted.reg")" || fail "cannot tell Wine to prefer the planted libraries"
for key in "${keys[@]}"; do
  [ "$(reg query "$key\\DllOverrides" | grep -c 'native,builtin')" = "${#planted[@]}" ] ||
    fail "Wine was not told to prefer every planted library for ${key##*\\}"
done

run_scenario install_with_links.script || fail "the installation from the planted folder failed"
# A marker carries the name the library was loaded by, in whatever case the loader used.
for name in "${planted[@]}"; do
  [ -z "$(find "$work" -maxdepth 1 -iname "$name.dll.ran")" ] || fail "the planted $name.dll was loaded and its code ran"
done

folder="$WINE_TEST_PREFIX/drive_c/Program Files/Morva/Holmar"
for name in "${planted[@]}"; do cp "$safety_dir/planted/$name.dll" "$folder/"; done
run_scenario uninstall_planted.script || fail "the uninstall beside the planted libraries failed"
for name in "${planted[@]}"; do
  [ -z "$(find "$folder" -maxdepth 1 -iname "$name.dll.ran")" ] || fail "the planted $name.dll was loaded by the uninstaller and its code ran"
  [ -e "$folder/$name.dll" ] || fail "the planted $name.dll, no file of setup's, was removed"
done
finish "no planted library ran (${#planted[@]} planted), neither for setup.exe nor for uninstall.exe"
