#!/usr/bin/env bash
# What the monitors beside the primary one cost: Kelvarrow.scr /s under Wine on one 800x600
# monitor, then on two (the second to the right), on the same nested X server, each for the same
# time in the attract scene. Prints the processor time of the saver's own process, of the Wine
# server (which carries its window-system calls) and of the X server in each case.
# Run by hand after the test command's builds: bench/win32_monitors.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
scr="$root/build/win32/Kelvarrow.scr"
e2e="$root/tests/e2e/win32"
[ -f "$scr" ] || { echo "no $scr: build it first (scripts/test.sh)" >&2; exit 1; }

# cpu_ticks PID...: user and system clock ticks of the processes so far.
cpu_ticks() {
  local pid total=0
  for pid in "$@"; do total=$((total + $(awk '{ print $14 + $15 }' "/proc/$pid/stat"))); done
  echo "$total"
}

# wine_server PREFIX: the Wine server of that prefix.
wine_server() {
  local comm
  for comm in /proc/[0-9]*/comm; do
    case $(cat "$comm" 2>/dev/null) in wineserver*) ;; *) continue ;; esac
    if tr '\0' '\n' <"${comm%/comm}/environ" 2>/dev/null | grep -qx "WINEPREFIX=$1"; then
      basename "${comm%/comm}"
      return
    fi
  done
}

# measure LAYOUT: one Wine world, the saver run in it, the share of a core each part took.
measure() {
  local layout=$1 state
  state=$(mktemp -d "/tmp/kelvarrow-monitors-$layout.XXXX")
  bash "$e2e/setup.sh" "$state" 800x600 "$layout" >/dev/null
  (
    # shellcheck source=../tests/e2e/win32/lib.sh
    source "$e2e/lib.sh"
    wine "$scr" /s >/dev/null 2>&1 </dev/null &
    saver=$!
    sleep 5  # start-up and the first dissolve are not the steady cost
    wineserver=$(wine_server "$WINEPREFIX")
    xserver=$(cat "$state/xephyr.pid")
    before=("$(cpu_ticks "$saver")" "$(cpu_ticks "$wineserver")" "$(cpu_ticks "$xserver")")
    sleep "$seconds"
    after=("$(cpu_ticks "$saver")" "$(cpu_ticks "$wineserver")" "$(cpu_ticks "$xserver")")
    kill "$saver"
    awk -v l="$layout" -v s=$((after[0] - before[0])) -v w=$((after[1] - before[1])) -v x=$((after[2] - before[2])) \
      -v t="$seconds" -v hz="$(getconf CLK_TCK)" 'BEGIN {
        f = 100 / hz / t
        printf "%-6s saver %.2f%%  Wine server %.2f%%  X server %.2f%% of a core\n", l, s * f, w * f, x * f
      }'
  )
  bash "$e2e/cleanup.sh" "$state"
  rm -rf "$state"
}

measure one
measure right
