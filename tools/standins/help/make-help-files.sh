#!/usr/bin/env bash
# Writes the help stand-ins into OUT_DIR:
#   Holmar.cnt  the contents file, with the CRLF line ends WinHelp expects
#   HOLMAR.HLP  a WinHelp file header (magic, directory offset, no free block, file size)
#               followed by a note; nothing opens it before the real help is delivered
# usage: make-help-files.sh CONTENTS_SOURCE OUT_DIR
set -euo pipefail
export LC_ALL=C  # byte counts below, not characters
cnt_source=$1 out=$2
mkdir -p "$out"

sed 's/\r$//; s/$/\r/' "$cnt_source" > "$out/Holmar.cnt.tmp"
mv "$out/Holmar.cnt.tmp" "$out/Holmar.cnt"

le32() {
  local v=$(( $1 & 0xFFFFFFFF ))
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))"
}
note=$'Holmar help stand-in: the delivered HOLMAR.HLP takes its place.\r\n'
header_size=16
{
  le32 0x00035F3F
  le32 $header_size
  le32 -1
  le32 $(( header_size + ${#note} ))
  printf '%s' "$note"
} > "$out/HOLMAR.HLP.tmp"
mv "$out/HOLMAR.HLP.tmp" "$out/HOLMAR.HLP"
