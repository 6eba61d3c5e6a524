#!/usr/bin/env bash
# What the saver costs a desktop: each case runs alone on its own Xvfb screen, and after a few
# seconds to settle the program's and the X server's processor time are read from /proc over the
# measuring time, as a share of one core. Two xscreensaver hacks run the same way, when they are
# installed, for comparison, and Kelvarrow.scr under Wine when it is built (its Wine server's
# share in the last column).
#   bench/desktop_share.sh [--saver PATH] [--scr PATH] [--seconds N] [--sizes "1920x1080 3840x2160"] [--quick]
# --quick measures the stretched attract scene alone (for comparing two builds).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
saver=$root/build/native/kelvarrow-saver
scr=$root/build/win32/Kelvarrow.scr
seconds=20
sizes="1920x1080 3840x2160"
quick=0
while [ $# -gt 0 ]; do
  case $1 in
    --saver) saver=$2; shift 2 ;;
    --scr) scr=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --quick) quick=1; shift ;;
    *) echo "usage: $0 [--saver PATH] [--scr PATH] [--seconds N] [--sizes LIST] [--quick]" >&2; exit 2 ;;
  esac
done
hacks=/usr/libexec/xscreensaver
ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

# utime + stime of a process, in clock ticks.
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }

display=97
# measure <label> <size> <stretch> <balls> <keys> <command...>
measure() {
  local label=$1 size=$2 stretch=$3 balls=$4 keys=$5
  shift 5
  display=$((display + 1))
  Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  local server=$!
  for _ in $(seq 50); do xdpyinfo -display ":$display" >/dev/null 2>&1 && break; sleep 0.1; done
  mkdir -p "$work/$display/kelvarrow"
  printf '[KELVR SCREEN SAVER]\nStretch=%s\nBalls=%s\n' "$stretch" "$balls" >"$work/$display/kelvarrow/KELVRSS.INI"
  DISPLAY=":$display" XDG_CONFIG_HOME="$work/$display" "$@" >/dev/null 2>&1 &
  local program=$!
  sleep 3
  for key in $keys; do DISPLAY=":$display" xdotool key "$key"; sleep 2; done
  sleep 1
  local p0 x0 p1 x1
  p0=$(cpu_of "$program"); x0=$(cpu_of "$server")
  sleep "$seconds"
  p1=$(cpu_of "$program"); x1=$(cpu_of "$server")
  kill "$program" "$server" 2>/dev/null || true
  wait "$program" "$server" 2>/dev/null || true
  awk -v l="$label" -v s="$size" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v t="$ticks" -v n="$seconds" \
    'BEGIN { printf "| %-42s | %-9s | %6.2f %% | %6.2f %% | |\n", l, s, 100 * p / t / n, 100 * x / t / n }'
}

# measure_scr <size>: Kelvarrow.scr /s stretched with 4 balls under Wine, on the Wine fixture of
# the end-to-end tests (its own X server and prefix).
measure_scr() {
  local size=$1 state
  state=$(mktemp -d /tmp/kelvarrow-share.XXXX)
  bash "$root/tests/e2e/win32/setup.sh" "$state" "$size" >/dev/null
  (
    # shellcheck source=../tests/e2e/win32/lib.sh
    source "$root/tests/e2e/win32/lib.sh"
    local folder="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Kelvarrow"
    mkdir -p "$folder"
    printf '[KELVR SCREEN SAVER]\r\nStretch=1\r\nBalls=4\r\n' >"$folder/KELVRSS.INI"
    wine "$scr" /s >/dev/null 2>&1 </dev/null &
    local program=$!
    sleep 6
    local wineserver
    wineserver=$(pgrep -n wineserver)
    local server
    server=$(cat "$state/xvfb.pid")
    local p0 w0 x0 p1 w1 x1
    p0=$(cpu_of "$program"); w0=$(cpu_of "$wineserver"); x0=$(cpu_of "$server")
    sleep "$seconds"
    p1=$(cpu_of "$program"); w1=$(cpu_of "$wineserver"); x1=$(cpu_of "$server")
    kill "$program" 2>/dev/null || true
    awk -v s="$size" -v p=$((p1 - p0)) -v w=$((w1 - w0)) -v x=$((x1 - x0)) -v t="$ticks" -v n="$seconds" \
      'BEGIN { printf "| %-42s | %-9s | %6.2f %% | %6.2f %% | %6.2f %% |\n", "Kelvarrow.scr under Wine, stretched, 4 balls", s,
               100 * p / t / n, 100 * x / t / n, 100 * w / t / n }'
  )
  bash "$root/tests/e2e/win32/cleanup.sh" "$state"
  rm -rf "$state"
}

echo "| case | screen | program | X server | Wine server |"
echo "|---|---|---|---|---|"
for size in $sizes; do
  if [ "$quick" = 1 ]; then
    measure "saver, attract, stretched, 4 balls" "$size" 1 4 "" "$saver" /s
    [ -f "$scr" ] && measure_scr "$size"
    continue
  fi
  measure "saver, attract, stretched, 4 balls" "$size" 1 4 "" "$saver" /s
  measure "saver, attract, stretched, 10 balls" "$size" 1 10 "" "$saver" /s
  measure "saver, attract, not stretched, 4 balls" "$size" 0 4 "" "$saver" /s
  measure "saver, records page waiting for Space" "$size" 1 4 "F4" "$saver" /s
  for hack in bumps interference; do
    [ -x "$hacks/$hack" ] && measure "xscreensaver $hack" "$size" 1 4 "" "$hacks/$hack" -root
  done
  [ -f "$scr" ] && measure_scr "$size"
done
