#!/usr/bin/env bash
# What the monitors beside the primary one cost: Kelvarrow.scr /s under Wine on one 800x600
# monitor, then on two (the second to the right), each for the same time in the attract scene;
# prints the processor time of the saver's own process in each case.
# Run by hand after the test command's builds: bench/win32_monitors.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
scr="$root/build/win32/Kelvarrow.scr"
e2e="$root/tests/e2e/win32"
[ -f "$scr" ] || { echo "no $scr: build it first (scripts/test.sh)" >&2; exit 1; }

# cpu_ticks PID: user and system clock ticks of a process so far.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# measure NAME LAYOUT...: one Wine world, the saver run in it, the ticks spent while it ran.
measure() {
  local name=$1 state
  shift
  state=$(mktemp -d /tmp/kelvarrow-monitors-$name.XXXX)
  bash "$e2e/setup.sh" "$state" 800x600 "$@" >/dev/null
  (
    # shellcheck source=../tests/e2e/win32/lib.sh
    source "$e2e/lib.sh"
    wine "$scr" /s >/dev/null 2>&1 </dev/null &
    saver=$!
    sleep 5  # start-up and the first dissolve are not the steady cost
    before=$(cpu_ticks "$saver")
    sleep "$seconds"
    after=$(cpu_ticks "$saver")
    kill "$saver"
    awk -v n="$name" -v ticks=$((after - before)) -v t="$seconds" -v hz="$(getconf CLK_TCK)" \
      'BEGIN { printf "%s: the saver takes %.2f%% of a core\n", n, 100 * ticks / hz / t }'
  )
  bash "$e2e/cleanup.sh" "$state"
  rm -rf "$state"
}

measure one-monitor
measure two-monitors right
