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
  if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "${server#*:}" ]; then kill "$pid"; fi
  rm -f "$file"
done
exit 0
