#!/usr/bin/env bash
# Inside the test user's X and D-Bus session: the real mate-screensaver with the Kelvarrow theme
# chosen through its GSettings keys, its activation, deactivation and death.
# Usage: mate_session.sh <the installed saver> <folder for pictures and the daemon's log>
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1 work=$2
log="$work/daemon.log"
export GSETTINGS_BACKEND=keyfile XDG_CURRENT_DESKTOP=MATE  # the keys in a file of the test user's, read by the daemon

# The daemon runs the program by the name in the desktop file.
saver_pids() { pgrep -u "$(id -u)" -x "$(basename "$saver")"; }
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

gsettings set org.mate.screensaver mode single
gsettings set org.mate.screensaver themes "['screensavers-kelvarrow-saver']"
gsettings set org.mate.screensaver lock-enabled false
gsettings set org.mate.screensaver idle-activation-enabled false

mate-screensaver --no-daemon --debug >"$log" 2>&1 &
daemon=$!
wait_for "mate-screensaver-command --query >/dev/null 2>&1" 100 || { dump_log; fail "the daemon did not start"; }

mate-screensaver-command --activate >/dev/null || fail "activate refused"
wait_for running 100 || { dump_log; fail "the daemon did not start the saver"; }
pid=$(saver_pids | head -n 1)
tr '\0' '\n' <"/proc/$pid/environ" | grep -q '^XSCREENSAVER_WINDOW=0x' || fail "the saver was not given the daemon's window"
sleep 4
import -window root "$work/shot1.png" || fail "no screenshot"
sleep 1.5
import -window root "$work/shot2.png" || fail "no screenshot"
above "$(mean_of "$work/shot1.png")" 0.05 "the screen is black"
changed=$(compare -metric AE "$work/shot1.png" "$work/shot2.png" null: 2>&1)
above "${changed%% *}" 100 "the screen did not change between two shots"

mate-screensaver-command --deactivate >/dev/null || fail "deactivate refused"
wait_for "! running" 20 || { dump_log; fail "the saver still runs 2 s after deactivation"; }

mate-screensaver-command --activate >/dev/null || fail "activate refused"
wait_for running 100 || { dump_log; fail "the daemon did not start the saver again"; }
sleep 2
{ kill -9 "$daemon" && wait "$daemon"; } 2>/dev/null
if ! wait_for "! running" 30; then
  for left in $(saver_pids); do kill -9 "$left"; done
  dump_log
  fail "a saver process is left 3 s after the daemon was killed"
fi
echo "ok: mate-screensaver session"
