#!/usr/bin/env bash
# Kelvarrow.scr /s at 200 % display scaling (192 dpi) on a 1920x1200 screen: without Stretch the
# 800x600 picture is drawn twice its size, 1600x1200, in the middle, as large as it looks at
# 96 dpi; with Stretch it fills the screen.
# Usage: high_dpi.sh STATE SCR PROBE STRETCH
set -euo pipefail
state=$1 scr=$2 probe=$3 stretch=$4
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/high-dpi-$stretch.XXXX")

wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >"$work/reg.log" 2>&1 </dev/null ||
  fail "setting 192 dpi: $(cat "$work/reg.log")"
folder="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Kelvarrow"
mkdir -p "$folder"
printf '[KELVR SCREEN SAVER]\r\nStretch=%s\r\n' "$stretch" >"$folder/KELVRSS.INI"

wine "$scr" /s >"$work/saver.log" 2>&1 </dev/null &
saver=$!
stop_saver() {
  if kill -0 "$saver" 2>/dev/null; then kill "$saver"; fi
}
trap stop_saver EXIT
wine "$probe" find-saver 20000 >"$work/window.txt" 2>"$work/probe.log" </dev/null ||
  fail "no saver window: $(cat "$work/window.txt")"
expect_field "$work/window.txt" rect "0,0,1920,1200"
saver_on_screen

# mean GEOMETRY: the mean brightness (0 to 1) of that part of the screen.
mean() {
  convert "$work/screen.png" -crop "$1" +repage -format '%[fx:mean]' info:
}
# placed: whether the picture reaches 160 pixels from either side, top to bottom (at its 96-dpi
# size it would leave 560 pixels on either side and 300 above and below), with black borders
# beside it or, stretched, none; says what is wrong when not.
placed() {
  local part
  for part in 400x1200+160+0 400x1200+1360+0 1600x300+160+0 1600x300+160+900; do
    awk -v m="$(mean "$part")" 'BEGIN { exit !(m > 0.02) }' || { echo "no picture in $part"; return 1; }
  done
  for part in 160x1200+0+0 160x1200+1760+0; do
    if [ "$stretch" = 0 ]; then
      awk -v m="$(mean "$part")" 'BEGIN { exit !(m == 0) }' || { echo "the border $part is not black"; return 1; }
    else
      awk -v m="$(mean "$part")" 'BEGIN { exit !(m > 0.02) }' ||
        { echo "the stretched picture does not reach $part"; return 1; }
    fi
  done
}
# Screenshots until the picture is in place, within 20 s, the saver running all the while.
for _ in $(seq 1 40); do
  kill -0 "$saver" 2>/dev/null || fail "the saver ended by itself"
  import -window root "$work/screen.png"
  reason=$(placed) && break
  sleep 0.5
done
[ -z "$reason" ] || fail "$reason"
xdotool key x
wait_for_exit "$saver" 15
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code, expected 0"
echo "ok: 192 dpi, Stretch $stretch"
