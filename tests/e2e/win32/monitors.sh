#!/usr/bin/env bash
# Kelvarrow.scr /s on two monitors: the saver on the primary one and the club on black on the
# other, neither showing the desktop behind (the root window's own colour); then input on the
# second monitor ends the saver with exit code 0. With display-change, the saver is first told
# that the monitors changed and covers them afresh.
# Usage: monitors.sh STATE SCR PROBE WIDTHxHEIGHT right|left click|travel|display-change
set -euo pipefail
state=$1 scr=$2 probe=$3 size=$4 layout=$5 input=$6
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/monitors-$input.XXXX")
width=${size%x*} height=${size#*x}

# Where the second monitor is for Windows (the primary is at 0,0), and where each one is in the
# X server's picture of both.
case $layout in
right) second=$width primary_crop="${size}+0+0" second_crop="${size}+${width}+0" second_x=$width ;;
left) second=-$width primary_crop="${size}+${width}+0" second_crop="${size}+0+0" second_x=0 ;;
*) fail "unknown layout $layout" ;;
esac

# count_colour FILE GEOMETRY COLOUR: how many pixels of that part of the picture have the colour.
count_colour() {
  convert "$1" -crop "$2" +repage -format %c histogram:info:- |
    awk -v c="$3" 'index(toupper($0), toupper(c)) { n += $1 } END { print n + 0 }'
}
# share_not_black FILE GEOMETRY: the share (0 to 1) of pixels that are not black.
share_not_black() {
  convert "$1" -crop "$2" +repage -fill white +opaque black -format '%[fx:mean]' info:
}

# The desktop's own colour, which neither monitor may show while the saver runs.
convert -size 8x8 xc:'#ff00ff' "$work/desktop.png"
display -window root "$work/desktop.png" >/dev/null 2>&1 </dev/null || true
import -window root "$work/desktop-shown.png"
[ "$(count_colour "$work/desktop-shown.png" "$second_crop" '#FF00FF')" -eq $((width * height)) ] ||
  fail "the root window does not show the desktop colour"

# The pointer rests in the middle of the second monitor when the saver starts.
xdotool mousemove $((second_x + width / 2)) $((height / 2))
wine "$scr" /s >"$work/saver.log" 2>&1 </dev/null &
saver=$!
stop_saver() {
  if kill -0 "$saver" 2>/dev/null; then kill "$saver"; fi
}
trap stop_saver EXIT
change=
[ "$input" = display-change ] && change=display-change
wine "$probe" monitors 20000 $change >"$work/monitors.txt" 2>"$work/probe.log" </dev/null ||
  fail "no saver window: $(cat "$work/monitors.txt")"
expect_field "$work/monitors.txt" monitors 2
expect_field "$work/monitors.txt" primary "0,0,$width,$height"
expect_field "$work/monitors.txt" other "$second,0,$((second + width)),$height"
expect_field "$work/monitors.txt" saver "0,0,$width,$height"
[ -z "$change" ] || expect_field "$work/monitors.txt" renewed 1
expect_field "$work/monitors.txt" covers 1
expect_field "$work/monitors.txt" cover "$second,0,$((second + width)),$height"
expect_field "$work/monitors.txt" cover_owner 1
expect_field "$work/monitors.txt" cover_visible 1
expect_field "$work/monitors.txt" cover_topmost 1
expect_field "$work/monitors.txt" cover_taskbar 0
expect_field "$work/monitors.txt" foreground 1

# covered: whether both monitors show what they should (neither the desktop; the primary the
# saver's photograph, the second one the badge on black); says what is wrong when not.
covered() {
  local part shown colours share
  for part in primary:$primary_crop second:$second_crop; do
    shown=$(count_colour "$work/both.png" "${part#*:}" '#FF00FF')
    [ "$shown" -eq 0 ] || { echo "the ${part%%:*} monitor shows the desktop in $shown pixels"; return 1; }
  done
  colours=$(convert "$work/both.png" -crop "$primary_crop" +repage -format %k info:)
  [ "$colours" -gt 100 ] || { echo "the primary monitor shows $colours colours, not the saver"; return 1; }
  share=$(share_not_black "$work/both.png" "$second_crop")
  awk -v s="$share" 'BEGIN { exit !(s > 0.02 && s < 0.3) }' ||
    { echo "the second monitor is not the badge on black: $share of it is not black"; return 1; }
}
# Screenshots until both are covered, within 20 s, the saver running all the while.
for _ in $(seq 1 40); do
  kill -0 "$saver" 2>/dev/null || fail "the saver ended before any input"
  import -window root "$work/both.png"
  reason=$(covered) && break
  sleep 0.5
done
[ -z "$reason" ] || fail "$reason"

case $input in
click | display-change) xdotool click 1 ;;
travel) xdotool mousemove_relative -- 10 0 ;;
*) fail "unknown input $input" ;;
esac
wait_for_exit "$saver" 15
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code after $input on the second monitor, expected 0"
echo "ok: $layout, $input on the second monitor ended the saver with 0"
