#!/usr/bin/env bash
# Fixture end: stops this run's Wine server (and every Wine process of its prefix) and its
# virtual display. Also run before setup, for what an interrupted run left behind.
set -uo pipefail
state=$1
[ -d "$state" ] || exit 0
source "$(dirname "$0")/lib.sh"

[ -d "$WINEPREFIX" ] && wineserver -k >/dev/null 2>&1
# Only the servers this folder started, not whatever took their numbers since.
for server in xephyr:Xephyr xvfb:Xvfb; do
  file="$state/${server%%:*}.pid"
  [ -f "$file" ] || continue
  pid=$(cat "$file")
  if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "${server#*:}" ]; then
    kill "$pid"
    # Gone before the next world's server may take its number.
    for _ in $(seq 1 100); do
      [ -d "/proc/$pid" ] || break
      sleep 0.05
    done
    kill -9 "$pid" 2>/dev/null
  fi
  rm -f "$file"
done
exit 0
