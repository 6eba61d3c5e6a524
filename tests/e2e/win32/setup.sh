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

# serve NAME COMMAND...: an X server on a free display (-displayfd picks one and tells which),
# waited for; it becomes the display of the tests, its process id is kept for cleanup.sh. It never
# resets (an X server resets when its last client leaves and refuses connections meanwhile).
serve() {
  local name=$1
  shift
  "$@" -displayfd 3 -nolisten tcp -noreset 3>"$state/$name.fd" >"$state/$name.log" 2>&1 </dev/null &
  echo $! >"$state/$name.pid"
  for _ in $(seq 100); do
    [ -s "$state/$name.fd" ] && break
    sleep 0.1
  done
  [ -s "$state/$name.fd" ] || fail "$name did not start: $(cat "$state/$name.log")"
  echo ":$(tr -d '\n' <"$state/$name.fd")" >"$state/display"
  DISPLAY=$(cat "$state/display")
  export DISPLAY
}

if [ -z "$layout" ]; then
  serve xvfb Xvfb -screen 0 "${size}x24"
else
  width=${size%x*}
  serve xvfb Xvfb -screen 0 "$((width * 2))x${size#*x}x24"
  screens=(-origin 0,0 -screen "$size+0+0")
  case $layout in
  one) ;;
  right) screens+=(-origin "$width,0" -screen "$size+$width+0") ;;
  left) screens=(-origin "$width,0" -screen "$size+$width+0" -origin 0,0 -screen "$size+0+0") ;;
  *) fail "unknown layout $layout" ;;
  esac
  serve xephyr Xephyr "${screens[@]}" +xinerama -extension RANDR
fi

# Every Wine process started here runs on with the server; none may hold the test's output.
mkdir -p "$WINEPREFIX"
wineserver -p >"$state/wineserver.log" 2>&1 </dev/null || fail "wineserver: $(cat "$state/wineserver.log")"
wineboot -i >"$state/wineboot.log" 2>&1 </dev/null || fail "wineboot: $(tail -20 "$state/wineboot.log")"
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d "" /f \
  >>"$state/wineboot.log" 2>&1 </dev/null || fail "turning the crash debugger off: $(tail -5 "$state/wineboot.log")"
echo "display $DISPLAY, prefix $WINEPREFIX"
