#!/usr/bin/env bash
# Makes (create) or ends (destroy) the private Wine prefix of one test run, in the mode this
# machine needs (see wine-env.sh). Nothing of the user's own prefix is touched.
#   wine-prefix.sh create PREFIX TREE_LINK WINDOWS_TREE WINDOWS_TWIN_TREE
#   wine-prefix.sh destroy PREFIX
# create also points TREE_LINK at the Windows tree the mode runs (the shipped one or its twin):
# the tests name every program and file of theirs through that link.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
usage="usage: wine-prefix.sh create PREFIX TREE_LINK WINDOWS_TREE WINDOWS_TWIN_TREE | destroy PREFIX"
action=${1:-} prefix=${2:-}
[ -n "$prefix" ] || { echo "$usage" >&2; exit 2; }
case $action in
  create)
    [ $# = 5 ] || { echo "$usage" >&2; exit 2; }
    tree_link=$3
    # No link to the last run's tree while there is no prefix for it.
    [ ! -L "$tree_link" ] || rm "$tree_link"
    if [ -d "$prefix" ]; then
      # The last run's server goes first; a prefix without a mode file is an older, 32-bit one.
      wine_load "$prefix" 2>/dev/null || wine_enter "$prefix" win32
      "$wine_server" -k 2>/dev/null || true
      rm -rf "$prefix"
    fi
    mkdir -p "$(dirname "$prefix")"
    wine_choose_mode "$(dirname "$prefix")"
    wine_enter "$prefix" "$wine_mode"
    # Bounded: a loader that cannot start must fail this fixture, not hang the run.
    timeout -k 10 300 "$wine_loader" wineboot -i >/dev/null 2>&1 || true
    # Xvfb has no window manager: unmanaged, undecorated windows keep Wine from waiting about
    # 2 s for one whenever a window hides, and screenshots show the real caption and frame.
    timeout -k 10 120 "$wine_loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
    timeout -k 10 120 "$wine_loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 || true
    timeout -k 10 120 "$wine_server" -w || true
    # wineboot links the user's Desktop, Documents and the like to the host's home folder:
    # what the programs under test write there (the installer's links) must stay in the prefix.
    for link in "$prefix"/drive_c/users/*/*; do
      if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
    done
    [ -f "$prefix/system.reg" ] || { echo "wine-prefix: wineboot made no $wine_mode prefix in $prefix ($wine_mode_why)" >&2; exit 1; }
    grep -q 'Managed"="N"' "$prefix/user.reg" || { echo "wine-prefix: the prefix did not take the X11 settings" >&2; exit 1; }
    wine_link_tree "$tree_link" "$wine_mode" "$4" "$5"
    printf 'mode=%s\nwhy=%s\n' "$wine_mode" "$wine_mode_why" >"$(wine_mode_file "$prefix")"
    echo "wine prefix ready: $prefix, mode $wine_mode ($wine_mode_why), programs from $(readlink "$tree_link")"
    ;;
  destroy)
    if wine_load "$prefix" 2>/dev/null; then
      "$wine_server" -k 2>/dev/null || true
    fi
    ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
