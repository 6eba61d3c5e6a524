#!/usr/bin/env bash
# Kelvarrow.scr /s: a full-screen window of the saver class, in front and on top, that one
# kind of real user input (a key, a system key, a click, mouse travel, another program coming to
# the front) ends with exit code 0.
set -euo pipefail
state=$1 scr=$2 probe=$3 input=$4
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/fullscreen-$input.XXXX")

# The mouse rests in the middle when the saver starts: the display is shared by the tests, and
# travel from where an earlier test left it could end at the edge and not move at all.
wine "$probe" cursor 300 300 >"$work/cursor.txt" 2>"$work/probe.log" </dev/null
expect_field "$work/cursor.txt" cursor 300,300
wine "$scr" /s >"$work/saver.log" 2>&1 </dev/null &
saver=$!
# A saver left running by a failure would stand in the way of the next test.
stop_saver() {
  if kill -0 "$saver" 2>/dev/null; then kill "$saver"; fi
}
trap stop_saver EXIT
wine "$probe" find-saver 20000 >"$work/window.txt" 2>>"$work/probe.log" </dev/null ||
  fail "no saver window: $(cat "$work/window.txt")"
screen=$(grep '^screen=' "$work/window.txt" | cut -d= -f2 | tr -d '\r')
expect_field "$work/window.txt" class WindowsScreenSaverClass
expect_field "$work/window.txt" title "Screen Saver"
expect_field "$work/window.txt" rect "0,0,$screen"
expect_field "$work/window.txt" screen 1024,768
expect_field "$work/window.txt" style 0x96000000
expect_field "$work/window.txt" exstyle 0x00000008
expect_field "$work/window.txt" count 1
expect_field "$work/window.txt" foreground 1
# What the X server shows: the saver's own window over the whole display.
xwininfo -root -tree | grep -q '"Screen Saver".* 1024x768+0+0 ' ||
  fail "no 1024x768 X window named Screen Saver: $(xwininfo -root -tree | grep -i screen)"

saver_on_screen
kill -0 "$saver" 2>/dev/null || fail "the saver ended before any input"
case $input in
key) xdotool key x ;;
system-key) xdotool key alt+x ;;
click) xdotool click 1 ;;
mouse-travel) xdotool mousemove_relative -- 40 30 ;;
activation-loss)
  wine "$probe" take-foreground 10000 >"$work/other.txt" 2>>"$work/probe.log" </dev/null
  expect_field "$work/other.txt" foreground 1
  ;;
*) fail "unknown input $input" ;;
esac
wait_for_exit "$saver" 15
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code after $input, expected 0"
echo "ok: $input ended the saver with 0"
