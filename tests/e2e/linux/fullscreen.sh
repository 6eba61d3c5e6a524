#!/usr/bin/env bash
# kelvarrow-saver /s (or --window [WxH]) shows its window, and the given input ends it with status 0.
# Usage: fullscreen.sh <saver> "<switch>" <input>   (the switch may carry a window size)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1 switch=$2 input=$3

# shellcheck disable=SC2086 # the switch and its size are two words
"$saver" $switch &
pid=$!
window=$(wait_window "Screen Saver") || fail "no saver window"

if [ "$switch" = "--window" ]; then
  want="800 600"
elif [ "${switch%% *}" = "--window" ]; then
  want=$(echo "${switch#* }" | tr x ' ')
else
  want=$(geometry_of -root)
fi
[ "$(geometry_of -id "$window")" = "$want" ] || fail "window is $(geometry_of -id "$window"), expected $want"
sleep 0.5  # the window has settled and knows where the pointer is

case $input in
  key) xdotool key q ;;
  alt-key) xdotool key alt+x ;;
  click) xdotool click 1 ;;
  right-click) xdotool click 3 ;;
  mouse-travel) xdotool mousemove_relative 10 0 ;;
  small-travel-then-key)
    # Four pixels of travel are allowed; a key after them still ends the saver.
    xdotool mousemove_relative 2 0
    xdotool mousemove_relative 0 2
    still_running "$pid" 1
    xdotool key q
    ;;
  saver-keys-then-key)
    # It shows a picture; the saver's own keys (scenes, pages, menu, answers) keep it running,
    # any other ends it.
    sleep 1
    mean=$(import -window "$window" png:- | convert - -format '%[fx:mean]' info:)
    awk -v m="$mean" 'BEGIN { exit !(m > 0.02) }' || fail "the window is black (mean $mean)"
    xdotool key F1 space Escape F4 a F1
    still_running "$pid" 1
    xdotool key q
    ;;
  focus-loss)
    xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ {print $4}')"
    ;;
  *) fail "unknown input $input" ;;
esac
expect_exit "$pid" 0
echo "ok: $switch $input"
