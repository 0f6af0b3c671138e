# Shared by the Wine tests of the stand-ins; sourced, not run. Every Wine run is a session of
# its own through tests/wine/wine-session.sh, so nothing is left running between cases.
# The test registration (add_wine_test ... SCRIPT) provides WINE_SESSION, WINE_TEST_PREFIX and
# WINDOWS_UNDER_TEST, the Windows tree whose stand-ins and library run.
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
needs WINE_SESSION WINE_TEST_PREFIX WINDOWS_UNDER_TEST
STANDIN_DIR=$WINDOWS_UNDER_TEST/standins
HALVERY_CZ=$WINDOWS_UNDER_TEST/eventtext/Halvery.cz

ENGLISH_GREETING='Holmar - supervision of Torvane alarm panels'
CZECH_GREETING='Holmar – správa ústředen Torvane'

# host_folder DIR [HALVERY]: an empty folder holding Holmar.exe and, unless HALVERY is "none",
# that library (the one built by default) as Halvery.dll, the name the host imports.
host_folder() {
  local dir=$1 halvery=${2:-$HALVERY_CZ}
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$STANDIN_DIR/Holmar.exe" "$dir/"
  [ "$halvery" = none ] || cp "$halvery" "$dir/Halvery.dll"
}

# run_host DIR [ARGS...]: runs DIR/Holmar.exe under Wine from DIR. Its output is left, without
# the CRs of Windows line ends, in DIR/stdout and DIR/stderr; returns its exit code.
run_host() {
  local dir=$1
  shift
  (cd "$dir" && "$WINE_SESSION" "$WINE_TEST_PREFIX" "$dir/Holmar.exe" "$@") >"$dir/stdout.raw" 2>"$dir/stderr.raw"
  local rc=$?
  tr -d '\r' <"$dir/stdout.raw" >"$dir/stdout"
  tr -d '\r' <"$dir/stderr.raw" >"$dir/stderr"
  return $rc
}

# windows_path PATH: the name a Windows program in the prefix knows PATH by.
windows_path() {
  "$WINE_SESSION" "$WINE_TEST_PREFIX" winepath.exe -w "$1" | tr -d '\r'
}

# expect_output FILE EXPECTED_TEXT WHAT: FILE holds exactly EXPECTED_TEXT, line by line.
expect_output() {
  local file=$1 expected=$2 what=$3
  if ! diff -u --label expected --label actual <(printf '%s\n' "$expected") "$file" >&2; then
    fail "$what"
  fi
}

# first_line FILE
first_line() { head -n 1 "$1"; }
