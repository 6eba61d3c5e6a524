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

# The whole window is the saver's picture: its edges are drawn on (but for the bottom strip,
# black until the scrolling message comes).
check_fills() {
  local picture=$1 width=$2 height=$3 mean
  [ "$(identify -format '%wx%h' "$picture")" = "${width}x${height}" ] || fail "picture is not ${width}x${height}"
  above "$(mean_of "$picture")" 0.05 "the window is black"
  above "$(mean_of "$picture" "8x${height}+0+0")" 0.01 "the left edge is not drawn on"
  above "$(mean_of "$picture" "8x${height}+$((width - 8))+0")" 0.01 "the right edge is not drawn on"
  above "$(mean_of "$picture" "${width}x8+0+0")" 0.01 "the top edge is not drawn on"
}

sleep 4
kill -0 "$pid" 2>/dev/null || fail "the saver ended in the window"
import -window "$host_id" "$pictures/$how-400x230.png" || fail "no screenshot"
check_fills "$pictures/$how-400x230.png" 400 230

if [ "$resize" = resize ]; then
  echo "size 1280 720" >&3
  sleep 4
  kill -0 "$pid" 2>/dev/null || fail "the saver ended when the window was resized"
  import -window "$host_id" "$pictures/$how-1280x720.png" || fail "no screenshot"
  check_fills "$pictures/$how-1280x720.png" 1280 720
fi

echo destroy >&3
expect_exit_within "$pid" 0 3
exec 3>&-
wait "$host_pid"
echo "ok: $how $resize"
