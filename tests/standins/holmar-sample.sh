#!/usr/bin/env bash
# Holmar.exe beside the library and no language chosen: the English greeting, then the
# built-in sample decoded through Halvery.dll, every text as the library has it.
source "$(dirname "$0")/standins-lib.sh"

dir=$PWD/sample
host_folder "$dir"
run_host "$dir"
rc=$?
[ "$rc" = 0 ] || fail "Holmar.exe ended with $rc"

expect_output "$dir/stdout" "$ENGLISH_GREETING
class 0 new 130: Poplach vloupání [zone]
class 1 new 99: Narušení zóny [zone]
class 0 restore 99: Obnovení zóny [zone]
class 2 restore 441: Zapnuto (režim ZŮSTAT) [user]
class 3 new 570: Odpojení zóny [zone]
class 4 new 73: Dveře otevřeny [door]
class 5 new 88: Poruch GSM modulu [panel]
class 5 restore 95: Obnova po přetížení výstupu [power output]
class 6 new 2: Změna uživatelského kódu [module user]
class 6 new 43: unknown event
class 7 new 79: Porucha zasílání zpráv [phone list]
class 7 restore 611: unknown event" "the sample as decoded by Halvery.dll"
[ -s "$dir/stderr" ] && fail "unexpected errors: $(cat "$dir/stderr")"
finish
