#!/usr/bin/env bash
# The saver inside another program's window, as a screen-saver daemon runs it. The window is
# named by --window-id (hex), /p (decimal) or XSCREENSAVER_WINDOW with --root. The picture fills
# it at 400 x 230; with "resize" it follows the window to 1280 x 720; destroying the window ends
# the saver within 3 s.
# Usage: preview.sh <saver> <host_window> <pictures folder> window-id|p|env [resize]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1 host=$2 pictures=$3 how=$4 resize=${5:-}
mkdir -p "$pictures"

start_host "$host" 400 230
case $how in
  window-id) "$saver" --window-id "$host_id" --stretch & ;;
  p) "$saver" /p "$((host_id))" & ;;
  env) XSCREENSAVER_WINDOW=$host_id "$saver" --root & ;;
  *) fail "unknown way $how" ;;
esac
pid=$!

# Whether the picture is the window's size and the saver's picture fills it: its edges are
# drawn on (but for the bottom strip, black until the scrolling message comes). Says what is
# wrong when not.
fills() {
  local picture=$1 width=$2 height=$3 part
  [ "$(identify -format '%wx%h' "$picture")" = "${width}x${height}" ] || { echo "picture is not ${width}x${height}"; return 1; }
  awk -v m="$(mean_of "$picture")" 'BEGIN { exit !(m > 0.05) }' || { echo "the window is black"; return 1; }
  for part in "left:8x${height}+0+0" "right:8x${height}+$((width - 8))+0" "top:${width}x8+0+0"; do
    awk -v m="$(mean_of "$picture" "${part#*:}")" 'BEGIN { exit !(m > 0.01) }' ||
      { echo "the ${part%%:*} edge is not drawn on"; return 1; }
  done
}

# shot_filling W H: screenshots of the window until the saver's picture fills it at W x H,
# within 20 s, the saver running all the while.
shot_filling() {
  local picture=$pictures/$how-$1x$2.png reason="no screenshot"
  for _ in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || fail "the saver ended in the window"
    if import -window "$host_id" "$picture" 2>/dev/null; then
      reason=$(fills "$picture" "$1" "$2") && return 0
    fi
    sleep 0.5
  done
  fail "$reason"
}

shot_filling 400 230
if [ "$resize" = resize ]; then
  echo "size 1280 720" >&3
  shot_filling 1280 720
fi

echo destroy >&3
expect_exit_within "$pid" 0 3
exec 3>&-
wait "$host_pid"
echo "ok: $how $resize"
