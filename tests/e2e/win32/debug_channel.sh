#!/usr/bin/env bash
# The debugger channel: a copy of Kelvarrow.scr whose squad animation is missing, or is not an
# FLC, writes its start-up failure line (Wine shows OutputDebugStringA on its debugstr channel)
# and ends without leaving a window.
# Usage: debug_channel.sh STATE SCR PROBE missing|not-flc
set -euo pipefail
state=$1 scr=$2 probe=$3 case=$4
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/debug-$case.XXXX")

winscr=$(winepath -w "$scr" 2>/dev/null | tr -d '\r')
copy=$(winepath -w "$work/Kelvarrow.scr" 2>/dev/null | tr -d '\r')
case $case in
missing)
  wine "$probe" hide-resource "$winscr" "$copy" SQUADFLIC >"$work/edit.txt" 2>"$work/probe.log" </dev/null ||
    fail "no copy without the squad animation: $(cat "$work/edit.txt")"
  expected='"\n\n** Failed to init FLC resource! **\n\n"'
  ;;
not-flc)
  wine "$probe" replace-resource "$winscr" "$copy" Flic SQUADFLIC "Kelvarrow 3 Varrow Athletic 1" \
    >"$work/edit.txt" 2>"$work/probe.log" </dev/null || fail "no copy with text for the squad animation"
  expected='"\n\n** Not an '"'official'"' .FLC file.\nI'"'m"' not touching it, mate! **\n\n"'
  ;;
*) fail "unknown case $case" ;;
esac

code=0
WINEDEBUG=-all,warn+debugstr timeout 60 wine "$work/Kelvarrow.scr" /s >"$work/saver.out" 2>"$work/saver.err" </dev/null ||
  code=$?
[ "$code" -ne 124 ] || fail "the saver did not end"
grep -F "OutputDebugStringA $expected" "$work/saver.err" >/dev/null ||
  fail "no line $expected on the debugger channel: $(cat "$work/saver.err")"
wine "$probe" find-saver 0 >"$work/window.txt" 2>/dev/null </dev/null || true
expect_field "$work/window.txt" found 0
echo "ok: $case, exit code $code"
