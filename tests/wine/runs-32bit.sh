#!/usr/bin/env bash
# Answers whether this machine runs 32-bit x86 code: exit 0 and "yes ..." when it does,
# exit 1 and "no: <why>" when it does not. It never waits more than a few seconds.
#   runs-32bit.sh [WORK_DIR]     WORK_DIR holds the test program for a moment (default: TMPDIR)
#
# It starts a 96-byte i386 program of its own that only exits with code 32. A kernel without
# the IA-32 compatibility mode refuses it with "Exec format error", as it refuses wine32.
set -uo pipefail
work_dir=${1:-${TMPDIR:-/tmp}}
expected=32

# A 32-bit x86 program runs under qemu on some machines (binfmt_misc), far too slowly for Wine:
# that is not running 32-bit code.
for handler in /proc/sys/fs/binfmt_misc/*; do
  [ -f "$handler" ] || continue
  if grep -qx enabled "$handler" && grep -q '^interpreter .*qemu-i386' "$handler"; then
    echo "no: 32-bit x86 programs are handed to an emulator ($(sed -n 's/^interpreter //p' "$handler"))"
    exit 1
  fi
done

# ELF header, one loadable segment at 0x08048000, then: mov ebx,32; mov eax,1 (exit); int 0x80.
elf='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
elf+='\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00'
elf+='\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'
elf+='\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08'
elf+='\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
elf+='\xbb\x20\x00\x00\x00\xb8\x01\x00\x00\x00\xcd\x80'

program=$(mktemp "$work_dir/runs-32bit.XXXXXX" 2>/dev/null) || { echo "no: cannot write a test program into $work_dir"; exit 1; }
trap 'rm -f "$program"' EXIT
printf "$elf" >"$program"
chmod +x "$program"

# The program cannot loop, but an emulator behind it could: bound the wait all the same.
# Started through bash's exec: timeout's own execvp would hand a refused binary to sh.
error=$(timeout -k 1 5 bash -c 'exec "$0"' "$program" 2>&1)
rc=$?
error=${error%%$'\n'*}
if [ "$rc" = "$expected" ]; then
  echo "yes: a 32-bit x86 program ran"
  exit 0
fi
case $rc in
  124 | 137) echo "no: a 32-bit x86 program did not end within 5 s" ;;
  126) echo "no: ${error##*: }" ;;  # the kernel's reason, e.g. "Exec format error"
  *) echo "no: a 32-bit x86 program ended with $rc, not $expected${error:+ ($error)}" ;;
esac
exit 1
