#!/usr/bin/env bash
# Fixture: a virtual display (1024x768 unless a size is given) and a fresh Wine prefix for this
# run, with the crash debugger off so that a fault the saver handles itself shows no dialog. The
# Wine server stays up for the tests (quick starts) until cleanup.sh.
set -euo pipefail
state=$1
size=${2:-1024x768}

"$(dirname "$0")/cleanup.sh" "$state"
rm -rf "$state"
mkdir -p "$state"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# -displayfd picks a free display and tells which.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$state/displayfd" >"$state/xvfb.log" 2>&1 </dev/null &
echo $! >"$state/xvfb.pid"
for _ in $(seq 100); do
  [ -s "$state/displayfd" ] && break
  sleep 0.1
done
[ -s "$state/displayfd" ] || fail "Xvfb did not start: $(cat "$state/xvfb.log")"
echo ":$(tr -d '\n' <"$state/displayfd")" >"$state/display"
DISPLAY=$(cat "$state/display")
export DISPLAY

# Every Wine process started here runs on with the server; none may hold the test's output.
mkdir -p "$WINEPREFIX"
wineserver -p >"$state/wineserver.log" 2>&1 </dev/null || fail "wineserver: $(cat "$state/wineserver.log")"
wineboot -i >"$state/wineboot.log" 2>&1 </dev/null || fail "wineboot: $(tail -20 "$state/wineboot.log")"
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d "" /f \
  >>"$state/wineboot.log" 2>&1 </dev/null || fail "turning the crash debugger off: $(tail -5 "$state/wineboot.log")"
echo "display $DISPLAY, prefix $WINEPREFIX"
