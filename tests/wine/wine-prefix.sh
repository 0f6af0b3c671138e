#!/usr/bin/env bash
# Makes (create) or ends (destroy) the private 32-bit Wine prefix of one test run.
# Nothing of the user's own prefix is touched.
set -euo pipefail
action=$1 prefix=$2
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
# No Mono/Gecko prompt (it would block), no menu entries or .desktop files on the host.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
case $action in
  create)
    [ -d "$prefix" ] && { wineserver -k 2>/dev/null || true; rm -rf "$prefix"; }
    mkdir -p "$(dirname "$prefix")"
    wineboot -i >/dev/null 2>&1
    # Xvfb has no window manager: unmanaged, undecorated windows keep Wine from waiting about
    # 2 s for one whenever a window hides, and screenshots show the real caption and frame.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
    wineserver -w
    # wineboot links the user's Desktop, Documents and the like to the host's home folder:
    # what the programs under test write there (the installer's links) must stay in the prefix.
    for link in "$prefix"/drive_c/users/*/*; do
      if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
    done
    [ -f "$prefix/system.reg" ] || { echo "wine-prefix: wineboot made no prefix in $prefix" >&2; exit 1; }
    echo "wine prefix ready: $prefix"
    ;;
  destroy)
    wineserver -k 2>/dev/null || true
    ;;
  *) echo "usage: wine-prefix.sh create|destroy PREFIX" >&2; exit 2 ;;
esac
