#!/usr/bin/env bash
# A second /s while a full-screen saver runs raises the first and ends at once with 0; the
# first keeps running as the only saver window until input ends it.
set -euo pipefail
state=$1 scr=$2 probe=$3
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/second.XXXX")

wine "$scr" /s >"$work/first.log" 2>&1 </dev/null &
first=$!
# A saver left running by a failure would stand in the way of the next test.
stop_saver() {
  if kill -0 "$first" 2>/dev/null; then kill "$first"; fi
}
trap stop_saver EXIT
wine "$probe" find-saver 20000 >"$work/before.txt" 2>"$work/probe.log" </dev/null ||
  fail "no saver window: $(cat "$work/before.txt")"
saver_on_screen

second_code=0
timeout 20 wine "$scr" /s >"$work/second.log" 2>&1 </dev/null || second_code=$?
[ "$second_code" -eq 0 ] || fail "second /s ended with $second_code, expected 0"

kill -0 "$first" 2>/dev/null || fail "the first saver ended"
wine "$probe" find-saver 5000 >"$work/after.txt" 2>>"$work/probe.log" </dev/null || fail "the saver window is gone"
expect_field "$work/after.txt" count 1
expect_field "$work/after.txt" foreground 1
expect_field "$work/after.txt" rect "$(grep '^rect=' "$work/before.txt" | cut -d= -f2 | tr -d '\r')"

xdotool key x
wait_for_exit "$first" 15
[ "$exit_code" -eq 0 ] || fail "first saver exit code $exit_code, expected 0"
echo "ok"
