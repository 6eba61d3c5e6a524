#!/usr/bin/env bash
# on_weston.sh headless|x11 WIDTHxHEIGHT COMMAND...: runs the command as a client of a weston
# compositor of its own, WAYLAND_DISPLAY set and DISPLAY not. headless: weston's headless backend,
# which has no seat (no keyboard, no pointer); x11: weston in a window of the X display DISPLAY
# names, whose keyboard and pointer are its seat (the command gets that display in X_DISPLAY,
# for xdotool). Both draw in software, and --debug lets weston-screenshooter take pictures.
set -u
backend=$1 size=$2
shift 2
runtime=$(mktemp -d /tmp/kelvarrow-weston.XXXXXX)
chmod 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend="$backend-backend.so" --use-pixman --socket=wayland-test \
  --width="${size%x*}" --height="${size#*x}" --idle-time=0 --debug >"$runtime/log" 2>&1 </dev/null &
compositor=$!
for _ in $(seq 1 200); do
  [ -S "$runtime/wayland-test" ] && grep -q "launching '.*weston-desktop-shell'" "$runtime/log" && break
  kill -0 "$compositor" 2>/dev/null || break
  sleep 0.05
done
if [ ! -S "$runtime/wayland-test" ]; then
  echo "FAIL: weston did not start: $(cat "$runtime/log")" >&2
  kill -9 "$compositor" 2>/dev/null
  rm -rf "$runtime"
  exit 1
fi
sleep 0.5  # the shell's panel and background in place
env -u DISPLAY X_DISPLAY="${DISPLAY:-}" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-test "$@"
status=$?
kill "$compositor" 2>/dev/null
for _ in $(seq 1 100); do
  kill -0 "$compositor" 2>/dev/null || break
  sleep 0.05
done
kill -9 "$compositor" 2>/dev/null
wait "$compositor" 2>/dev/null
rm -rf "$runtime"
exit "$status"
