#!/usr/bin/env bash
# on_display.sh WIDTHxHEIGHT COMMAND...: runs the command on a virtual display of its own and
# gives its status. An X server resets when its last client leaves, and refuses connections
# while it does: a test's xdotool that looked for the saver's window and left before the saver
# connected made the saver find no display now and then ("cannot open the display"), so the
# server here never resets (-noreset). It picks a free display number itself, names it only once
# it listens (-displayfd), and has ended before this script does, so the next test never meets a
# server that is still going away.
set -u
size=$1
shift
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 </dev/null &
server=$!
for _ in $(seq 1 300); do
  [ -s "$dir/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "FAIL: Xvfb did not start: $(cat "$dir/log")" >&2
  kill -9 "$server" 2>/dev/null
  rm -rf "$dir"
  exit 1
fi
DISPLAY=:$(tr -d '\n' <"$dir/display") "$@"
status=$?
kill "$server" 2>/dev/null
for _ in $(seq 1 100); do
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
kill -9 "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit "$status"
