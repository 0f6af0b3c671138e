#!/usr/bin/env bash
# Installs, idempotently, everything the build and the tests need on Debian 12 (as root).
# When everything is present it only checks and returns within seconds.
set -euo pipefail

packages=(
  cmake make g++ pkg-config ninja-build
  libgtest-dev libgmock-dev libbenchmark-dev
  mingw-w64 g++-mingw-w64-i686 gcc-mingw-w64-i686 binutils-mingw-w64-i686
  g++-mingw-w64-x86-64 gcc-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine32:i386 wine64 xvfb xauth libunicorn-dev libcapstone-dev
  dpkg-dev libjpeg-turbo-progs
  nsis  # makensis: the installer the benchmark compares with
  zlib1g-dev  # zlib's CRC-32, beside which the package check is benchmarked
  osslsigncode openssl  # signing setup.exe, and the throwaway certificate of its test
  clang libclang-rt-dev  # the fuzz targets: clang and its libFuzzer and sanitizer runtimes
)

need_i386=0
dpkg --print-foreign-architectures | grep -qx i386 || need_i386=1

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The JPEG decoder is cross-built from Debian's source package: make sure deb-src is enabled.
need_src=0
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

if [ "$need_i386" = 0 ] && [ "$need_src" = 0 ] && [ "${#missing[@]}" = 0 ]; then
  exit 0
fi

if [ "$(id -u)" != 0 ]; then
  echo "bootstrap: missing packages (${missing[*]}); run as root to install them" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [ "$need_i386" = 1 ]; then
  echo "bootstrap: enabling the i386 architecture (wine32)"
  dpkg --add-architecture i386
fi
if [ "$need_src" = 1 ]; then
  echo "bootstrap: enabling Debian source packages"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -i -E 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources
  fi
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "deb-src http://deb.debian.org/debian bookworm main" > /etc/apt/sources.list.d/debian-src.list
  fi
fi
echo "bootstrap: installing ${missing[*]:-(nothing new)}"
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
echo "bootstrap: done"
