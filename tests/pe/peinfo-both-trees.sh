#!/usr/bin/env bash
# peinfo on the setup.exe of both Windows trees: the shipped 32-bit one (PE32) and its x86-64
# twin (PE32+), which carries the same payload byte for byte, so both RCDATA totals agree.
#   peinfo-both-trees.sh PEINFO SHIPPED_SETUP_EXE TWIN_SETUP_EXE
source "$(dirname "$0")/../checks.sh"
peinfo=$1 shipped=$2 twin=$3

shipped_total=$("$peinfo" --rcdata-total "$shipped") || fail "--rcdata-total refused the shipped setup.exe"
twin_total=$("$peinfo" --rcdata-total "$twin" 2>&1) || fail "--rcdata-total refused the twin: $twin_total"
[[ $shipped_total =~ ^[1-9][0-9]*$ ]] || fail "the shipped total is no positive number: '$shipped_total'"
[ "$twin_total" = "$shipped_total" ] || fail "the twin's payload totals $twin_total bytes, the shipped one's $shipped_total"

listing=$("$peinfo" "$twin" 2>&1) || fail "the listing of the twin failed: $listing"
grep -q '^machine: x86-64 ' <<<"$listing" || fail "the twin's listing names no x86-64 machine"
grep -q '^image base: 0x[0-9a-f]* (PE32+)$' <<<"$listing" || fail "the twin's listing does not say PE32+"
grep -q '^  RCDATA/FILE_LST/1045 size=' <<<"$listing" || fail "the twin's listing lacks the file list resource"
grep -q '^image base: .*(PE32+)' <<<"$("$peinfo" "$shipped")" && fail "the shipped setup.exe is listed as PE32+"
finish "peinfo reads both trees' setup.exe alike"
