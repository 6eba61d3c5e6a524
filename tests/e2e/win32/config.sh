#!/usr/bin/env bash
# Kelvarrow.scr's configuration dialog as a user meets it: what it shows from the settings file,
# what OK writes (exit code 1), and that Cancel, Esc and the close box write nothing (exit code 0).
# Usage: config.sh STATE SCR PROBE CASE VERSION, CASE one of fresh, cancel, balls25, legacy, no-switch.
set -euo pipefail
state=$1 scr=$2 probe=$3 case=$4 version=$5
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/config-$case.XXXX")

folder="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Kelvarrow"
ini="$folder/KELVRSS.INI"
rm -f "$ini"

# store TEXT: the settings file holds exactly TEXT (printf escapes).
store() {
  mkdir -p "$folder"
  # shellcheck disable=SC2059
  printf "$1" >"$ini"
}

# expect_stored TEXT: the settings file holds exactly TEXT (printf escapes).
expect_stored() {
  # shellcheck disable=SC2059
  printf "$1" >"$work/expected.ini"
  [ -f "$ini" ] || fail "no settings file, expected: $(cat -A "$work/expected.ini")"
  cmp -s "$ini" "$work/expected.ini" || fail "settings file: $(cat -A "$ini"), expected: $(cat -A "$work/expected.ini")"
}

# look NAME: what the dialog shows now, into $work/NAME.txt.
look() {
  wine "$probe" dialog-state 20000 >"$work/$1.txt" 2>>"$work/probe.log" </dev/null ||
    fail "no dialog: $(cat "$work/$1.txt")"
}

# expect_shown NAME STRETCH SQUAD HISTORY SLIDER LABEL
expect_shown() {
  expect_field "$work/$1.txt" caption "KELVR Screen Saver"
  expect_field "$work/$1.txt" stretch "$2"
  expect_field "$work/$1.txt" squad "$3"
  expect_field "$work/$1.txt" history "$4"
  expect_field "$work/$1.txt" slider "$5"
  expect_field "$work/$1.txt" range 0,10
  expect_field "$work/$1.txt" label "$6"
}

# start ARGUMENTS...: the saver with these arguments, in the background as $saver. A dialog
# that a failed check leaves open is ended with the script.
saver=
stop_saver() {
  if [ -n "$saver" ] && kill -0 "$saver" 2>/dev/null; then kill "$saver"; fi
}
trap stop_saver EXIT
start() {
  wine "$probe" dialog-state 0 >"$work/before.txt" 2>/dev/null </dev/null || true
  expect_field "$work/before.txt" found 0
  wine "$scr" "$@" >"$work/saver.log" 2>&1 </dev/null &
  saver=$!
}

# finish CODE: the saver ends with CODE.
finish() {
  wait_for_exit "$saver" 15
  [ "$exit_code" -eq "$1" ] || fail "exit code $exit_code, expected $1"
}

# Keys go to the window under the pointer (no window manager): the pointer rests on the foot of
# the dialog's client area, clear of its controls.
keys() {
  local left bottom right
  IFS=, read -r left _ right bottom < <(grep '^dialog_rect=' "$work/opened.txt" | cut -d= -f2 | tr -d '\r')
  xdotool mousemove $(((left + right) / 2)) $((bottom - 8)) key "$@"
}

# The slider's thumb at position P of 0..10, in screen pixels: the channel is inset 9 pixels at
# each end of the control.
thumb_x() {
  local left right
  IFS=, read -r left _ right _ < <(grep '^slider_rect=' "$work/$1.txt" | cut -d= -f2 | tr -d '\r')
  echo $((left + 9 + $2 * (right - left - 18) / 10))
}
thumb_y() {
  local top bottom
  IFS=, read -r _ top _ bottom < <(grep '^slider_rect=' "$work/$1.txt" | cut -d= -f2 | tr -d '\r')
  echo $(((top + bottom) / 2 - 1))
}

case $case in
fresh)
  # No settings file: the defaults; the credits box on top of the dialog; OK by the Enter key.
  start /c
  look opened
  expect_shown opened 0 1 1 4 four
  wine "$probe" dialog-click 3 >/dev/null 2>>"$work/probe.log" </dev/null
  wine "$probe" credits 20000 >"$work/credits.txt" 2>>"$work/probe.log" </dev/null || fail "no credits box"
  expect_field "$work/credits.txt" credits_owner 1
  expect_field "$work/credits.txt" credits_buttons 1
  expect_field "$work/credits.txt" credits_closed 1
  grep -qF "credits_text=KELVR Screen Saver $version, 1998/99 edition." "$work/credits.txt" &&
    grep -q "Up the Varrow!" "$work/credits.txt" ||
    fail "credits text: $(cat "$work/credits.txt")"
  look after-credits
  kill -0 "$saver" 2>/dev/null || fail "the dialog ended with the credits box"
  keys Return
  finish 1
  expect_stored '[KELVR SCREEN SAVER]\r\nStretch=0\r\nSound=1\r\nBalls=4\r\nIncSquad=1\r\nIncHistory=1\r\n'
  ;;
cancel)
  # Every control changed, the slider dragged both ways with the word following it, then Esc.
  before='; kept as it is\r\n[KELVR SCREEN SAVER]\r\nSound=0\r\nBalls=3\r\nIncSquad=0\r\n'
  store "$before"
  start /c
  look opened
  expect_shown opened 0 0 1 3 three
  for id in 1000 1013 1014; do
    wine "$probe" dialog-click $id >/dev/null 2>>"$work/probe.log" </dev/null
  done
  y=$(thumb_y opened)
  xdotool mousemove "$(thumb_x opened 3)" "$y" mousedown 1 sleep 0.3 mousemove "$(thumb_x opened 1)" "$y" \
    sleep 0.3 mousemove 5 "$y" sleep 0.5
  look dragged-left
  expect_shown dragged-left 1 1 0 0 none
  xdotool mousemove "$(thumb_x opened 8)" "$y" sleep 0.5
  look dragged-right
  expect_field "$work/dragged-right.txt" slider 8
  expect_field "$work/dragged-right.txt" label eight
  xdotool mouseup 1
  keys Escape
  finish 0
  expect_stored "$before"
  ;;
balls25)
  # A count beyond the slider shows at its end and is stored as 10.
  store '[KELVR SCREEN SAVER]\r\nBalls=25\r\n'
  start /c
  look opened
  expect_shown opened 0 1 1 10 ten
  wine "$probe" dialog-click 1 >/dev/null 2>>"$work/probe.log" </dev/null
  finish 1
  expect_stored '[KELVR SCREEN SAVER]\r\nBalls=10\r\nStretch=0\r\nSound=1\r\nIncSquad=1\r\nIncHistory=1\r\n'
  ;;
legacy)
  # No settings of the user's own: the file an older install left in the Windows folder is read,
  # OK writes all five keys to the user's own file, and the old file stays as it was.
  old='[KELVR SCREEN SAVER]\r\nStretch=1\r\nSound=0\r\nIncSquad=0\r\nBalls=9\r\n'
  legacy="$WINEPREFIX/drive_c/windows/KELVRSS.INI"
  # shellcheck disable=SC2059
  printf "$old" >"$legacy"
  printf "$old" >"$work/legacy.ini"
  trap 'rm -f "$legacy"; stop_saver' EXIT
  start /c
  look opened
  expect_shown opened 1 0 1 9 nine
  wine "$probe" dialog-click 1 >/dev/null 2>>"$work/probe.log" </dev/null
  finish 1
  expect_stored '[KELVR SCREEN SAVER]\r\nStretch=1\r\nSound=0\r\nBalls=9\r\nIncSquad=0\r\nIncHistory=1\r\n'
  cmp -s "$legacy" "$work/legacy.ini" || fail "the old file changed: $(cat -A "$legacy")"
  ;;
no-switch)
  # No switch at all opens the same dialog; its close box writes nothing.
  start
  look opened
  expect_shown opened 0 1 1 4 four
  wine "$probe" dialog-close >/dev/null 2>>"$work/probe.log" </dev/null
  finish 0
  [ ! -e "$ini" ] || fail "the close box wrote $(cat -A "$ini")"
  ;;
*) fail "unknown case $case" ;;
esac
echo "ok: $case"
