# Shared by the safety tests of setup.exe; sourced, not run. The registration provides
# WINE_SESSION, WINE_TEST_PREFIX, UIDRIVER and SETUP_UI_DIR (the folder of setup.exe and the
# scenario helpers) and SAFETY_DIR (this folder's programs), named in the 32-bit Windows tree.
source "$(dirname "${BASH_SOURCE[0]}")/../../checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../wine-env.sh"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for needed in WINE_SESSION WINE_TEST_PREFIX UIDRIVER SETUP_UI_DIR SAFETY_DIR; do
  [ -n "${!needed:-}" ] || { echo "$(basename "$0"): $needed is not set" >&2; exit 2; }
done
wine_load "$WINE_TEST_PREFIX" || exit 1
# The programs of the tree under test: the 32-bit one, or its twin where the run uses it.
setup_ui_dir=$(wine_tree_path "$SETUP_UI_DIR") || exit 1
safety_dir=$(wine_tree_path "$SAFETY_DIR") || exit 1

# work_folder NAME: an empty folder of that name beside the tree's programs, for the copies a
# scenario starts and the scenario itself.
work_folder() {
  work=$safety_dir/$1
  rm -rf "$work"
  mkdir -p "$work"
}

# wine_run PROGRAM [ARGS...]: a Windows program under Wine, one session.
wine_run() { "$WINE_SESSION" "$WINE_TEST_PREFIX" "$@"; }

# reg ARGS...: Wine's reg.exe on the test prefix, its output without CRs.
reg() { wine_run reg "$@" | tr -d '\r'; }

# run_scenario SCRIPT: the scenario, copied into the work folder, driven there under Xvfb.
run_scenario() {
  cp "$here/$1" "$work/"
  "$WINE_SESSION" --gui "$WINE_TEST_PREFIX" "$UIDRIVER" "$work/$1"
}
