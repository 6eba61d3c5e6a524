#!/usr/bin/env bash
# Kelvarrow.scr /s on a screen of the given size with the given Stretch: every scene reached with
# its function key shows a picture (screenshots in the work folder), Space turns a records page,
# the quiz takes its answers, and none of the saver's own keys (Esc, Space, A, B, C, F1 to F6) nor
# mouse travel of 4 pixels ends it; then one kind of input does, with exit code 0.
# Usage: scenes.sh STATE SCR PROBE WIDTHxHEIGHT STRETCH q|click|travel
set -euo pipefail
state=$1 scr=$2 probe=$3 size=$4 stretch=$5 ending=$6
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/scenes-$size-$stretch.XXXX")
width=${size%x*} height=${size#*x}

folder="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Kelvarrow"
mkdir -p "$folder"
printf '[KELVR SCREEN SAVER]\r\nStretch=%s\r\n' "$stretch" >"$folder/KELVRSS.INI"

# The mouse rests here when the saver starts: its reference for mouse travel.
wine "$probe" cursor 300 300 >"$work/cursor.txt" 2>"$work/probe.log" </dev/null
expect_field "$work/cursor.txt" cursor 300,300
wine "$scr" /s >"$work/saver.log" 2>&1 </dev/null &
saver=$!
stop_saver() {
  if kill -0 "$saver" 2>/dev/null; then kill "$saver"; fi
}
trap stop_saver EXIT
wine "$probe" find-saver 20000 >"$work/window.txt" 2>>"$work/probe.log" </dev/null ||
  fail "no saver window: $(cat "$work/window.txt")"
expect_field "$work/window.txt" screen "$width,$height"
expect_field "$work/window.txt" rect "0,0,$width,$height"
saver_on_screen
saver_moving

alive() {
  kill -0 "$saver" 2>/dev/null || fail "the saver ended after $1"
}

# mean FILE [GEOMETRY]: the mean brightness (0 to 1) of the screenshot or a part of it.
mean() {
  if [ $# -gt 1 ]; then
    convert "$1" -crop "$2" +repage -format '%[fx:mean]' info:
  else
    convert "$1" -format '%[fx:mean]' info:
  fi
}

# shot NAME [still]: what the screen shows once the saver has drawn after the last input, never
# black. With "still", once it has stood still for a second and is no longer the previous shot's
# picture, as a page is when it has dissolved in and a typed question when it is typed, within
# 20 s. Without, after a fixed time: a scene with spinning or bouncing balls changes by itself, so
# a changed picture does not show that the key was taken, and a key pressed before the scene
# before it has started is dropped with that scene's own key.
previous_shot=
shot() {
  local picture=$work/$1.png
  if [ "${2:-}" != still ]; then
    sleep 2.5
    import -window root "$picture"
    awk -v m="$(mean "$picture")" 'BEGIN { exit !(m > 0.02) }' || fail "$1 is black"
    previous_shot=$picture
    return
  fi
  for _ in $(seq 1 40); do
    still_shot "$picture"
    if awk -v m="$(mean "$picture")" 'BEGIN { exit !(m > 0.02) }' &&
      { [ -z "$previous_shot" ] || [ "$(pixels "$picture")" != "$(pixels "$previous_shot")" ]; }; then
      previous_shot=$picture
      return
    fi
    sleep 0.5
  done
  fail "$1 is black or still the picture before it"
}

# Picture changes: the checksum of the pixels.
pixels() {
  convert "$1" rgb:- | md5sum | cut -d' ' -f1
}

shot attract
xdotool mousemove 303 301  # 4 pixels from where it started
sleep 0.5
alive "mouse travel of 4 pixels"
xdotool key Escape
shot attract-menu
alive Esc

for key in 2 3 4 5 6 1; do
  xdotool key "F$key"
  # The history, records and shop pages stand still once drawn; squad, quiz and attract spin balls.
  case $key in 2 | 4 | 5) shot "scene-F$key" still ;; *) shot "scene-F$key" ;; esac
  alive "F$key"
done
scenes=$(for key in 1 2 3 4 5 6; do pixels "$work/scene-F$key.png"; done | sort -u | wc -l)
[ "$scenes" -eq 6 ] || fail "only $scenes different pictures for F1 to F6"

# The frame: 800x600 in the middle of a larger screen with Stretch 0, the whole screen with 1.
if [ "$width" -gt 800 ]; then
  border=$(mean "$work/scene-F1.png" "$(((width - 800) / 2))x${height}+0+0")
  if [ "$stretch" = 0 ]; then
    awk -v m="$border" 'BEGIN { exit !(m == 0) }' || fail "the left border is not black with Stretch 0"
  else
    awk -v m="$border" 'BEGIN { exit !(m > 0.02) }' || fail "the picture does not fill the screen with Stretch 1"
  fi
fi

xdotool key F4
shot records-1 still
# With no input after the key the page is on screen whole, down to its prompt: drawing from the
# saver's own thread reaches the screen without the window's thread being woken by input.
if [ "$stretch" = 1 ] || [ "$width" -le 800 ]; then
  frame_x=0 frame_y=0 frame_w=$width frame_h=$height
else
  frame_x=$(((width - 800) / 2)) frame_y=$(((height - 600) / 2)) frame_w=800 frame_h=600
fi
band="${frame_w}x$((frame_h * 5 / 100))+${frame_x}+$((frame_y + frame_h * 83 / 100))"
brightest=$(convert "$work/records-1.png" -crop "$band" +repage -colorspace Gray -format '%[fx:maxima]' info:)
awk -v m="$brightest" 'BEGIN { exit !(m > 0.9) }' || fail "the records page's prompt is not on screen (brightest $brightest)"
xdotool key space
shot records-2 still
alive Space
[ "$(pixels "$work/records-1.png")" != "$(pixels "$work/records-2.png")" ] || fail "Space turned no records page"

# The quiz: A picks the ten-question quiz; once the first question and its answers are typed, B
# answers it and the kick is played; C is taken too.
xdotool key F6
shot quiz-menu
xdotool key a
shot quiz-question
shot quiz-answers still
xdotool key b
shot quiz-kick
xdotool key c
sleep 1
alive "A, B and C"
[ "$(pixels "$work/quiz-menu.png")" != "$(pixels "$work/quiz-question.png")" ] || fail "A started no quiz"
[ "$(pixels "$work/quiz-answers.png")" != "$(pixels "$work/quiz-kick.png")" ] || fail "B played no kick"

case $ending in
q) xdotool key q ;;
click) xdotool click 1 ;;
travel) xdotool mousemove 303 302 ;;  # 5 pixels from where it started
*) fail "unknown input $ending" ;;
esac
wait_for_exit "$saver" 15
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code after $ending, expected 0"
echo "ok: $size, Stretch $stretch, ended by $ending; pictures in $work"
