#!/usr/bin/env bash
# Inside the test user's X session: the daemon, its activation (the saver fills the screen), a
# key, and the daemon's death.
# Usage: xscreensaver_session.sh <saver> <folder for pictures and the daemon's log>
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1 work=$2
log="$work/daemon.log"

saver_pids() { pgrep -u "$(id -u)" -f "^$saver( |\$)"; }
running() { [ -n "$(saver_pids)" ]; }

wait_for() {
  local what=$1 tenths=$2
  for _ in $(seq 1 "$tenths"); do
    eval "$what" && return 0
    sleep 0.1
  done
  return 1
}

dump_log() { echo "--- daemon log"; tail -n 30 "$log" >&2; }

xscreensaver -no-splash -verbose >"$log" 2>&1 &
daemon=$!
wait_for "xscreensaver-command -time >/dev/null 2>&1" 100 || { dump_log; fail "the daemon did not start"; }

xscreensaver-command -activate >/dev/null || fail "activate refused"
wait_for running 100 || { dump_log; fail "the daemon did not start the saver"; }
sleep 4
import -window root "$work/shot1.png" || fail "no screenshot"
sleep 1.5
import -window root "$work/shot2.png" || fail "no screenshot"
above "$(mean_of "$work/shot1.png")" 0.05 "the screen is black"
# No settings file: in the daemon's window the picture fills the screen to every edge (but the
# foot, black until the scrolling message comes).
read -r width height < <(identify -format '%w %h' "$work/shot1.png")
above "$(mean_of "$work/shot1.png" "8x${height}+0+0")" 0.01 "the left edge of the screen is not drawn on"
above "$(mean_of "$work/shot1.png" "8x${height}+$((width - 8))+0")" 0.01 "the right edge of the screen is not drawn on"
above "$(mean_of "$work/shot1.png" "${width}x8+0+0")" 0.01 "the top edge of the screen is not drawn on"
changed=$(compare -metric AE "$work/shot1.png" "$work/shot2.png" null: 2>&1)
above "${changed%% *}" 100 "the screen did not change between two shots"

xdotool key shift
wait_for "! running" 20 || { dump_log; fail "the saver still runs 2 s after a key"; }

xscreensaver-command -activate >/dev/null || fail "activate refused"
wait_for running 100 || { dump_log; fail "the daemon did not start the saver again"; }
sleep 2
helpers=$(pgrep -P "$daemon")
kill -9 "$daemon"
sleep 3
if running; then
  for left in $(saver_pids); do kill -9 "$left"; done
  dump_log
  fail "a saver process is left 3 s after the daemon was killed"
fi
for helper in $helpers; do kill "$helper" 2>/dev/null; done
echo "ok: daemon session"
