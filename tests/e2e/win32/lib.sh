# Shared by the end-to-end scripts: the Wine world of this run and small checks.
# Sourced with the state folder (made by setup.sh) as $state.

export WINEPREFIX="$state/prefix"
export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko: nothing to download, no dialog asking for it.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -f "$state/display" ]; then
  DISPLAY=$(cat "$state/display")
  export DISPLAY
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_field FILE KEY VALUE: FILE has the line KEY=VALUE.
expect_field() {
  local actual
  actual=$(grep -m1 "^$2=" "$1" | cut -d= -f2- | tr -d '\r') || true
  [ "$actual" = "$3" ] || fail "$2 is '$actual', expected '$3' (in $1: $(tr '\r\n' '  ' <"$1"))"
}

# wait_for_exit PID SECONDS: waits for a background job; its exit code in $exit_code.
wait_for_exit() {
  local pid=$1 limit=$2 waited=0
  while kill -0 "$pid" 2>/dev/null; do
    [ "$waited" -ge $((limit * 10)) ] && fail "process $pid still running after ${limit}s"
    sleep 0.1
    waited=$((waited + 1))
  done
  exit_code=0
  wait "$pid" || exit_code=$?
}

# saver_on_screen: waits up to 20 s until the X display shows the saver's window. Wine can call a
# window shown before its X window is mapped, and a key typed meanwhile reaches no window.
saver_on_screen() {
  for _ in $(seq 1 200); do
    xdotool search --onlyvisible --name '^Screen Saver$' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the saver's window never appeared on the X display"
}

# still_shot FILE: a screenshot once the screen has stood still for a second (a page dissolving
# in takes longer on a busy machine), within 20 s.
still_shot() {
  local previous="" now
  for _ in $(seq 1 20); do
    import -window root "$1"
    now=$(convert "$1" rgb:- | md5sum)
    [ "$now" = "$previous" ] && return 0
    previous=$now
    sleep 1
  done
  fail "the screen did not stand still within 20 s ($1)"
}

# saver_moving: waits up to 20 s until the attract scene moves, that is until the saver's scenes
# run: its first scene clears every key pressed before, as it starts.
saver_moving() {
  local first second
  for _ in $(seq 1 40); do
    first=$(import -window root rgb:- | md5sum)
    sleep 0.5
    second=$(import -window root rgb:- | md5sum)
    [ "$first" != "$second" ] && return 0
  done
  fail "the saver's picture did not move within 20 s"
}
