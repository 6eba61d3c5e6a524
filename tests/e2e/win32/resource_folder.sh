#!/usr/bin/env bash
# The resource folder of Kelvarrow.scr: a picture in the resources folder beside the program
# shows in the carried picture's place and nowhere else; a broken one in the folder named by
# KELVARROW_RESOURCES is refused in one line on the debugger channel and the carried picture
# shows. The page looked at is the shop's second one, which stands still.
# Usage: resource_folder.sh STATE SCR PROBE   (a world of 800x600)
set -euo pipefail
state=$1 scr=$2 probe=$3
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/resource-folder.XXXX")
# Where the shop's second picture lands at 800 x 600, and its size.
region=700x416+50+51

settings="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Kelvarrow"
mkdir -p "$settings"
printf '[KELVR SCREEN SAVER]\r\nStretch=0\r\n' >"$settings/KELVRSS.INI"

# The carried picture as the build made it, and the same picture with every pixel colour 0.
script="$(dirname "$scr")/resources/generated/kelvarrow.rc"
merch=$(grep -E '^"?MERCH"?[[:space:]]' "$script" | sed -E 's/.*"([^"]+)"[[:space:]]*$/\1/')
[ -f "$merch" ] || fail "no MERCH picture named in $script"
size=$(stat -c %s "$merch")
pixels_at=$(od -An -tu4 -j10 -N4 "$merch" | tr -d ' ')
mkdir -p "$work/beside/resources" "$work/named"
{
  head -c "$pixels_at" "$merch"
  head -c $((size - pixels_at)) /dev/zero
} >"$work/beside/resources/merch.BMP"  # names are matched without regard to case
cp "$scr" "$work/beside/Kelvarrow.scr"
head -c $((size / 2)) "$merch" >"$work/named/MERCH.bmp"

# A saver left running by a failure would stand in the way of the next test.
saver=
stop_saver() {
  if [ -n "$saver" ] && kill -0 "$saver" 2>/dev/null; then kill "$saver"; fi
}
trap stop_saver EXIT

# shop NAME PROGRAM: the saver's shop page on screen as NAME.png; what Wine printed in NAME.err.
shop() {
  WINEDEBUG=-all,warn+debugstr wine "$2" /s >"$work/$1.out" 2>"$work/$1.err" </dev/null &
  saver=$!
  wine "$probe" find-saver 20000 >"$work/$1-window.txt" 2>"$work/probe.log" </dev/null ||
    fail "$1: no saver window: $(cat "$work/$1-window.txt")"
  expect_field "$work/$1-window.txt" rect "0,0,800,600"
  saver_on_screen
  saver_moving
  xdotool key F5
  still_shot "$work/$1-first.png"
  xdotool key space
  still_shot "$work/$1.png"
  xdotool key q
  wait_for_exit "$saver" 15
  [ "$exit_code" -eq 0 ] || fail "$1: exit code $exit_code"
}

# The pixels of a screenshot, with or without the picture's place.
pixels() {
  convert "$1" rgb:- | md5sum | cut -d' ' -f1
}
outside() {
  convert "$1" -fill black -draw "rectangle 50,51 749,466" rgb:- | md5sum | cut -d' ' -f1
}
flat() {
  convert "$1" -crop "$region" +repage -format '%[fx:standard_deviation]' info:
}

shop carried "$scr"
shop beside "$work/beside/Kelvarrow.scr"
KELVARROW_RESOURCES=$(winepath -w "$work/named" 2>/dev/null | tr -d '\r') shop named "$scr"

awk -v d="$(flat "$work/carried.png")" 'BEGIN { exit !(d > 0.05) }' || fail "the carried shop picture is flat"
awk -v d="$(flat "$work/beside.png")" 'BEGIN { exit !(d == 0) }' ||
  fail "the folder's picture (one colour) does not fill its place"
[ "$(outside "$work/beside.png")" = "$(outside "$work/carried.png")" ] ||
  fail "the folder's picture changed the page outside its place"
if grep -q "OutputDebugStringA \"kelvarrow" "$work/beside.err"; then
  fail "a valid picture was refused: $(grep OutputDebugStringA "$work/beside.err")"
fi

line="kelvarrow: resource folder: MERCH.bmp: is $((size / 2)) bytes long, its 700 x 416 pixels need $size; the built-in one is used\\n"
[ "$(grep -cF "OutputDebugStringA \"$line\"" "$work/named.err")" -eq 1 ] ||
  fail "not one line '$line' on the debugger channel: $(grep OutputDebugStringA "$work/named.err" || true)"
[ "$(pixels "$work/named.png")" = "$(pixels "$work/carried.png")" ] || fail "the refused picture did not leave the carried one"
echo "ok: a valid picture shows in its place only, a broken one is refused; pictures in $work"
