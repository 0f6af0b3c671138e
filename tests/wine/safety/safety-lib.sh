# Shared by the safety tests of setup.exe; sourced, not run. Their registration runs them
# through wine-session.sh, which provides WINE_SESSION, WINE_TEST_PREFIX and
# WINDOWS_UNDER_TEST (the Windows tree the run tests).
source "$(dirname "${BASH_SOURCE[0]}")/../../checks.sh"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
needs WINE_SESSION WINE_TEST_PREFIX WINDOWS_UNDER_TEST
setup_ui_dir=$WINDOWS_UNDER_TEST/tests/wine/setup_ui  # setup.exe and the scenarios' helpers
safety_dir=$WINDOWS_UNDER_TEST/tests/wine/safety      # this folder's programs
uidriver=$WINDOWS_UNDER_TEST/tests/wine/uidriver.exe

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
  "$WINE_SESSION" --gui "$WINE_TEST_PREFIX" "$uidriver" "$work/$1"
}
