# Helpers of the Linux end-to-end tests; each test runs on a virtual display of its own
# (on_display.sh).

fail() {
  echo "FAIL: $*" >&2
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
  exit 1
}

# The id of the first window with this exact name, waiting up to 10 s for it.
wait_window() {
  local name=$1 id
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# "width height" of a window, or of the screen with "-root".
geometry_of() {
  xwininfo "$@" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'
}

# Waits up to 10 s for the process to end; fails unless it ends with the given status.
expect_exit() {
  expect_exit_within "$1" "$2" 10
}

still_running() {
  sleep "$2"
  kill -0 "$1" 2>/dev/null || fail "ended although it should still run"
}

# Fails unless the process ends within the given seconds (tenths allowed) with the given status.
expect_exit_within() {
  local process=$1 want=$2 seconds=$3 status tenths
  tenths=$(awk -v s="$seconds" 'BEGIN { print int(s * 10) }')
  for _ in $(seq 1 "$tenths"); do
    kill -0 "$process" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$process" 2>/dev/null && fail "still running after $seconds s"
  wait "$process"
  status=$?
  [ "$status" -eq "$want" ] || fail "exit status $status, expected $want"
}

# The mean brightness (0 to 1) of a PNG, or of the crop given as WxH+X+Y.
mean_of() {
  if [ $# -gt 1 ]; then
    convert "$1" -crop "$2" +repage -format '%[fx:mean]' info:
  else
    convert "$1" -format '%[fx:mean]' info:
  fi
}

# Fails unless the number is above the threshold.
above() {
  awk -v v="$1" -v t="$2" 'BEGIN { exit !(v > t) }' || fail "$3 ($1, not above $2)"
}

# Fails unless the number is below the threshold.
below() {
  awk -v v="$1" -v t="$2" 'BEGIN { exit !(v < t) }' || fail "$3 ($1, not below $2)"
}

# Starts the stand-in preview host (host_window) of the given size, its input on file
# descriptor 3; sets host_pid and host_id.
start_host() {
  local host=$1 width=$2 height=$3 fifo idfile
  fifo=$(mktemp -u) idfile=$(mktemp)
  mkfifo "$fifo"
  "$host" "$width" "$height" <"$fifo" >"$idfile" &
  host_pid=$!
  exec 3>"$fifo"
  rm -f "$fifo"
  for _ in $(seq 1 100); do
    host_id=$(head -n 1 "$idfile")
    [ -n "$host_id" ] && break
    sleep 0.1
  done
  rm -f "$idfile"
  [ -n "$host_id" ] || fail "the preview host made no window"
}
