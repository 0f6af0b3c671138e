#!/usr/bin/env bash
# The resource module the host greets from: the extension stored under the program's full
# path in HKCU\SOFTWARE\Borland\Locales selects Holmar.<extension> beside it; without one, or
# when it is not there, the program's own English strings are used.
source "$(dirname "$0")/standins-lib.sh"

root=$PWD/locale
rm -rf "$root"
mkdir -p "$root"
root_windows=$(windows_path "$root")
[ -n "$root_windows" ] || { fail "winepath gave no name for $root"; finish; }

# locale_case NAME EXTENSION MODULE_FILE GREETING: EXTENSION "" stores no value,
# MODULE_FILE "" places no module.
locale_case() {
  local name=$1 extension=$2 module=$3 greeting=$4
  local dir=$root/$name
  host_folder "$dir"
  [ -z "$module" ] || cp "$STANDIN_DIR/Holmar.cz" "$dir/$module"
  if [ -n "$extension" ]; then
    "$WINE_SESSION" "$WINE_TEST_PREFIX" reg add 'HKCU\SOFTWARE\Borland\Locales' \
      /v "$root_windows\\$name\\Holmar.exe" /t REG_SZ /d "$extension" /f >/dev/null ||
      { fail "$name: reg add failed"; return; }
  fi
  run_host "$dir"
  local rc=$?
  [ "$rc" = 0 ] || fail "$name: Holmar.exe ended with $rc"
  [ "$(first_line "$dir/stdout")" = "$greeting" ] ||
    fail "$name: greeting \"$(first_line "$dir/stdout")\", expected \"$greeting\""
  # The language is the greeting's alone: the events are the library's either way.
  [ "$(sed -n 2p "$dir/stdout")" = "class 0 new 130: Poplach vloupání [zone]" ] ||
    fail "$name: the sample was not decoded after the greeting"
}

#           case            registry  module file    greeting
locale_case czech           DLL       Holmar.dll     "$CZECH_GREETING"
locale_case no-value        ""        Holmar.dll     "$ENGLISH_GREETING"
locale_case module-missing  CSY       ""             "$ENGLISH_GREETING"
locale_case four-letters    CSYX      Holmar.CSYX    "$CZECH_GREETING"
locale_case five-letters    DLLXX     Holmar.DLLXX   "$ENGLISH_GREETING"
finish
