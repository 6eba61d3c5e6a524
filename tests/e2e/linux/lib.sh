# Helpers of the Linux end-to-end tests; each test runs inside its own xvfb-run display.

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
  local process=$1 want=$2 status
  for _ in $(seq 1 100); do
    kill -0 "$process" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$process" 2>/dev/null && fail "still running after 10 s"
  wait "$process"
  status=$?
  [ "$status" -eq "$want" ] || fail "exit status $status, expected $want"
}

still_running() {
  sleep "$2"
  kill -0 "$1" 2>/dev/null || fail "ended although it should still run"
}
