#!/usr/bin/env bash
# Holmar.exe decodes the events of a file named by its argument, class 1 by the class-0
# lookups; a file it cannot read, or lines that are not events, end it with an error.
source "$(dirname "$0")/standins-lib.sh"

dir=$PWD/events-file
host_folder "$dir"
# Written the Windows way, CR LF, with a comment and a blank line the host passes over.
printf '%s\r\n' "# class restore code" "0 0 130" "1 0 130" "0 1 99" "1 1 99" "" \
  "2 0 400" "1 0 400" "3 1 574" "6 1 2" "7 1 604" "1 0 5" >"$dir/events.txt"
events=$(windows_path "$dir/events.txt")

run_host "$dir" "$events"
rc=$?
[ "$rc" = 0 ] || fail "Holmar.exe ended with $rc on a good file"
expect_output "$dir/stdout" "$ENGLISH_GREETING
class 0 new 130: Poplach vloupání [zone]
class 1 new 130: Poplach vloupání [zone]
class 0 restore 99: Obnovení zóny [zone]
class 1 restore 99: Obnovení zóny [zone]
class 2 new 400: Vypnuto [user]
class 1 new 400: unknown event
class 3 restore 574: Zrušení odpojení skupiny zón [zone]
class 6 restore 2: Změna uživatelského přístupového kódu [module user]
class 7 restore 604: Konec testu požárních zón [partition]
class 1 new 5: unknown event" "the events of the file"

# A line that is not an event is named; the others are still decoded.
printf '%s\r\n' "1 1 99" "8 0 130" "0 0 130" >"$dir/bad.txt"
run_host "$dir" bad.txt
rc=$?
[ "$rc" = 2 ] || fail "Holmar.exe ended with $rc on a file with a bad line, expected 2"
expect_output "$dir/stdout" "$ENGLISH_GREETING
class 1 restore 99: Obnovení zóny [zone]
class 0 new 130: Poplach vloupání [zone]" "the good lines of a file with a bad one"
grep -q 'bad.txt:2:' "$dir/stderr" || fail "the bad line is not named: $(cat "$dir/stderr")"

run_host "$dir" no-such-file.txt
rc=$?
[ "$rc" = 1 ] || fail "Holmar.exe ended with $rc on a missing file, expected 1"
expect_output "$dir/stdout" "$ENGLISH_GREETING" "output for a missing file"
grep -q 'no-such-file.txt' "$dir/stderr" || fail "the missing file is not named: $(cat "$dir/stderr")"
finish
