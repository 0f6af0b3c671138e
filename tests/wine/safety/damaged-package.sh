#!/usr/bin/env bash
# Damaged copies of setup.exe, made with the system's own resource update: one bit flipped in a
# payload file, in the file list and in an agreement, a payload file cut to half, and the Polish
# variant with a flipped payload file. Each shows the error box and ends with a failure code,
# having written nothing; a copy rewritten unchanged starts as usual. A copy whose file is cut
# short is refused by the system itself, before any code of it runs.
source "$(dirname "$0")/safety-lib.sh"

work_folder damaged-run
damage() { wine_run "$safety_dir/package_damage.exe" "$@" || fail "cannot make the copy: package_damage $*"; }
setup=$setup_ui_dir/setup.exe
damage "$setup" "$work/flipped_payload.exe" flip RCDATA HALVERY_CZ
damage "$setup" "$work/flipped_list.exe" flip RCDATA FILE_LST
damage "$setup" "$work/truncated_payload.exe" truncate RCDATA HALVERY_CZ
damage "$setup" "$work/flipped_agreement.exe" flip AGREEMENT LICENCJA_EN
damage "$setup_ui_dir/setup_polish.exe" "$work/flipped_payload_polish.exe" flip RCDATA HALVERY_CZ
damage "$setup" "$work/rewritten.exe" same RCDATA HALVERY_CZ
run_scenario damaged_package.script || fail "a damaged copy was not refused as it should be, or the rewritten one did not start"

# The file cut short, as an interrupted download leaves it: the system does not start it.
size=$(stat -c %s "$setup")
head -c $((size - 4096)) "$setup" >"$work/cut_short.exe"
(cd "$work" && timeout 120 "$WINE_SESSION" "$WINE_TEST_PREFIX" "$work/cut_short.exe") >/dev/null 2>&1 &&
  fail "a setup.exe cut short started and ended well"
[ ! -e "$(wine_run winepath.exe -u 'C:\Program Files\Morva' 2>/dev/null | tr -d '\r')" ] ||
  fail "the copy cut short wrote the target folder"
finish
