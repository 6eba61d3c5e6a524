#!/usr/bin/env bash
# Fixture: a virtual display (1024x768 unless a size is given) and a fresh Wine prefix for this
# run, with the crash debugger off so that a fault the saver handles itself shows no dialog. The
# Wine server stays up for the tests (quick starts) until cleanup.sh.
# With a layout, right or left, the display has two monitors of that size, the second one to the
# right of the primary or to its left (where Windows gives it negative coordinates): a nested X
# server with two screens joined by Xinerama, without RandR so that Wine asks Xinerama. The layout
# one is the same nested server with one screen, to compare with.
set -euo pipefail
state=$1
size=${2:-1024x768}
layout=${3:-}

"$(dirname "$0")/cleanup.sh" "$state"
rm -rf "$state"
mkdir -p "$state"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# -displayfd picks a free display and tells which. Two monitors need room side by side.
outer="${size}x24"
[ -n "$layout" ] && outer="$((${size%x*} * 2))x${size#*x}x24"
Xvfb -displayfd 3 -screen 0 "$outer" -nolisten tcp 3>"$state/displayfd" >"$state/xvfb.log" 2>&1 </dev/null &
echo $! >"$state/xvfb.pid"
for _ in $(seq 100); do
  [ -s "$state/displayfd" ] && break
  sleep 0.1
done
[ -s "$state/displayfd" ] || fail "Xvfb did not start: $(cat "$state/xvfb.log")"
echo ":$(tr -d '\n' <"$state/displayfd")" >"$state/display"
DISPLAY=$(cat "$state/display")
export DISPLAY

if [ -n "$layout" ]; then
  width=${size%x*}
  screens=(-origin 0,0 -screen "$size+0+0")
  case $layout in
  one) ;;
  right) screens+=(-origin "$width,0" -screen "$size+$width+0") ;;
  left) screens=(-origin "$width,0" -screen "$size+$width+0" -origin 0,0 -screen "$size+0+0") ;;
  *) fail "unknown layout $layout" ;;
  esac
  Xephyr -displayfd 3 "${screens[@]}" +xinerama -extension RANDR -nolisten tcp \
    3>"$state/nestedfd" >"$state/xephyr.log" 2>&1 </dev/null &
  echo $! >"$state/xephyr.pid"
  for _ in $(seq 100); do
    [ -s "$state/nestedfd" ] && break
    sleep 0.1
  done
  [ -s "$state/nestedfd" ] || fail "Xephyr did not start: $(cat "$state/xephyr.log")"
  echo ":$(tr -d '\n' <"$state/nestedfd")" >"$state/display"
  DISPLAY=$(cat "$state/display")
fi

# Every Wine process started here runs on with the server; none may hold the test's output.
mkdir -p "$WINEPREFIX"
wineserver -p >"$state/wineserver.log" 2>&1 </dev/null || fail "wineserver: $(cat "$state/wineserver.log")"
wineboot -i >"$state/wineboot.log" 2>&1 </dev/null || fail "wineboot: $(tail -20 "$state/wineboot.log")"
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d "" /f \
  >>"$state/wineboot.log" 2>&1 </dev/null || fail "turning the crash debugger off: $(tail -5 "$state/wineboot.log")"
echo "display $DISPLAY, prefix $WINEPREFIX"
