#!/usr/bin/env bash
# Fixture end: stops this run's Wine server (and every Wine process of its prefix) and its
# virtual display. Also run before setup, for what an interrupted run left behind.
set -uo pipefail
state=$1
[ -d "$state" ] || exit 0
source "$(dirname "$0")/lib.sh"

[ -d "$WINEPREFIX" ] && wineserver -k >/dev/null 2>&1
if [ -f "$state/xvfb.pid" ]; then
  pid=$(cat "$state/xvfb.pid")
  # Only the server this folder started, not whatever took its number since.
  if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "Xvfb" ]; then kill "$pid"; fi
  rm -f "$state/xvfb.pid"
fi
exit 0
