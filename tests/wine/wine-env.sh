# The Wine environment of a private test prefix, sourced by every script that runs Wine.
#
# A prefix is made in one of two modes, recorded beside it in holmar-wine-mode:
#   win32  the shipped 32-bit programs under wine32 (machines that run 32-bit x86 code);
#   win64  their 64-bit twin (the Windows tree built with x86_64-w64-mingw32) under wine64.
# HOLMAR_WINE_MODE=win32|win64 chooses one; unset or "auto" asks runs-32bit.sh beside this file.
# The mode also picks the Windows tree under test, a link the tests name their programs by.

# Debian's `wine` wrapper starts the 32-bit loader whenever wine32 is installed, so the 64-bit
# mode names its loader and server itself.
WINE64_LOADER=/usr/lib/wine/wine64
WINE64_SERVER=/usr/lib/wine/wineserver64
WINE32_LOADER=/usr/lib/wine/wine

wine_mode_file() { printf '%s/holmar-wine-mode\n' "$1"; }

# wine_choose_mode [WORK_DIR]: sets wine_mode and wine_mode_why for a new prefix. WORK_DIR
# holds the probe's test program for a moment.
wine_choose_mode() {
  local answer
  case ${HOLMAR_WINE_MODE:-auto} in
    win32 | win64)
      wine_mode=$HOLMAR_WINE_MODE
      wine_mode_why="forced by HOLMAR_WINE_MODE=$HOLMAR_WINE_MODE"
      ;;
    auto)
      if answer=$(bash "$(dirname "${BASH_SOURCE[0]}")/runs-32bit.sh" "$@"); then
        if [ -x "$WINE32_LOADER" ]; then
          wine_mode=win32 wine_mode_why="this machine runs 32-bit x86 code"
        else
          wine_mode=win64 wine_mode_why="this machine runs 32-bit x86 code, but wine32 is not installed"
        fi
      else
        wine_mode=win64 wine_mode_why="this machine cannot run 32-bit x86 code (${answer#no: })"
      fi
      ;;
    *)
      echo "wine-env: HOLMAR_WINE_MODE must be win32, win64 or auto, not \"$HOLMAR_WINE_MODE\"" >&2
      return 2
      ;;
  esac
}

# wine_enter PREFIX MODE: the environment and the commands (wine_loader, wine_server) of
# a prefix in MODE; the user's own prefix is never touched.
wine_enter() {
  export WINEPREFIX=$1 WINEDEBUG=-all
  # No Mono/Gecko prompt (it would block), no menu entries or .desktop files on the host.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # Wine names files on the Unix side in the locale's character set: in the C locale (no LANG
  # or LC_* at all, as in a minimal container) it cannot write a Czech letter into a name.
  # C.UTF-8 is built into the C library; one locale for every caller also keeps Wine's own
  # texts the same whatever the user's language.
  export LC_ALL=C.UTF-8
  unset LANGUAGE
  case $2 in
    win32)
      export WINEARCH=win32
      wine_loader=wine wine_server=wineserver
      ;;
    win64)
      [ -x "$WINE64_LOADER" ] || { echo "wine-env: no 64-bit Wine loader at $WINE64_LOADER (install wine64)" >&2; return 1; }
      export WINEARCH=win64 WINELOADER=$WINE64_LOADER
      wine_loader=$WINE64_LOADER wine_server=wineserver
      if [ -x "$WINE64_SERVER" ]; then
        export WINESERVER=$WINE64_SERVER
        wine_server=$WINE64_SERVER
      fi
      ;;
  esac
}

# wine_load PREFIX: enters a prefix that wine-prefix.sh made, in the mode it recorded
# (wine_mode, wine_mode_why).
wine_load() {
  local file key value
  file=$(wine_mode_file "$1")
  [ -f "$1/system.reg" ] && [ -f "$file" ] ||
    { echo "wine-env: no prefix at $1 (run the wine_prefix fixture)" >&2; return 1; }
  wine_mode= wine_mode_why=
  while IFS='=' read -r key value; do
    case $key in
      mode) wine_mode=$value ;;
      why) wine_mode_why=$value ;;
    esac
  done <"$file"
  wine_enter "$1" "$wine_mode"
}

# wine_link_tree LINK MODE WINDOWS_TREE WINDOWS_TWIN_TREE: points LINK, the Windows tree under
# test, at the tree MODE runs: the shipped one in win32, the twin in win64. Only a link is
# ever replaced there.
wine_link_tree() {
  local link=$1 tree
  case $2 in
    win32) tree=$3 ;;
    win64) tree=$4 ;;
    *) echo "wine-env: no Windows tree for mode \"$2\"" >&2; return 1 ;;
  esac
  [ -d "$tree" ] || { echo "wine-env: the Windows tree $tree is not built" >&2; return 1; }
  if [ -e "$link" ] && [ ! -L "$link" ]; then
    echo "wine-env: $link is no link to a Windows tree; left as it is" >&2
    return 1
  fi
  ln -sfn "$tree" "$link"
}

# wine_pe_machine FILE: i386, x86-64, or "other" for a file that is no PE image of either.
wine_pe_machine() {
  local offset machine
  offset=$(od -An -tu4 -j 60 -N4 "$1" 2>/dev/null | tr -d ' ')
  [ -n "$offset" ] && [ "$(head -c 2 "$1")" = MZ ] || { echo other; return; }
  machine=$(od -An -tx2 -j $((offset + 4)) -N2 "$1" 2>/dev/null | tr -d ' ')
  case $machine in
    014c) echo i386 ;;
    8664) echo x86-64 ;;
    *) echo other ;;
  esac
}
