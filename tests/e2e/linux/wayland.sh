#!/usr/bin/env bash
# The saver in a Wayland session (run by on_weston.sh: WAYLAND_DISPLAY set, no DISPLAY). Pictures
# come from weston's own screenshot facility.
#   sdl-driver  SDL_VIDEODRIVER=wayland /s in a compositor without a seat: SDL's Wayland driver
#               cannot start there (it died of a segmentation fault); the saver shows itself
#   session     /s, the Wayland driver picked by WAYLAND_DISPLAY alone
#   daemon      XSCREENSAVER_WINDOW that is not a window id: full screen under a daemon's rules
#   needs-x     --root, --window-id, /p ID and a numeric XSCREENSAVER_WINDOW: one line, 255
#   keys        (in a compositor with a seat) /s and --window on SDL's Wayland driver: the saver's
#               own keys and a small travel of the pointer keep it, another key ends it
# Each that shows: the screen holds the picture, it changes, SIGTERM ends the saver within 1 s.
# Usage: wayland.sh <saver> <case>
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1 how=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config  # the defaults, whatever the machine's settings

# Takes a picture of the whole compositor into $work/$1.png.
shoot() {
  mkdir -p "$work/shot"
  (cd "$work/shot" && timeout 10 weston-screenshooter) || fail "weston-screenshooter failed"
  mv "$work"/shot/*.png "$work/$1.png" || fail "weston-screenshooter wrote no picture"
}

# Starts the saver with the given environment and arguments, then checks the picture: not black,
# and changing.
shows() {
  env "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  sleep 3
  kill -0 "$pid" 2>/dev/null || { cat "$work/err" >&2; wait "$pid"; fail "the saver ended by itself (status $?)"; }
  shoot one
  sleep 1.5
  shoot two
  above "$(mean_of "$work/one.png")" 0.05 "the screen is black"
  changed=$(compare -metric AE "$work/one.png" "$work/two.png" null: 2>&1)
  above "${changed%% *}" 100 "the picture did not change"
}

ends_on_term() {
  kill -TERM "$pid"
  expect_exit_within "$pid" 0 1
}

case $how in
  sdl-driver)
    shows SDL_VIDEODRIVER=wayland "$saver" /s
    ends_on_term
    ;;
  session)
    shows "$saver" /s
    ends_on_term
    ;;
  daemon)
    shows XSCREENSAVER_WINDOW=wayland-embedding "$saver"
    ends_on_term
    ;;
  needs-x)
    for arguments in "--root" "--window-id 0x400001" "/p 0x400001" "XSCREENSAVER_WINDOW=0x400001"; do
      case $arguments in
        XSCREENSAVER_WINDOW=*) env "$arguments" "$saver" >"$work/out" 2>"$work/err" & ;;
        # shellcheck disable=SC2086 # each case is several words
        *) "$saver" $arguments >"$work/out" 2>"$work/err" & ;;
      esac
      pid=$!
      expect_exit_within "$pid" 255 2
      [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$arguments: $(wc -l <"$work/err") lines on standard error: $(cat "$work/err")"
      grep -q "needs an X display" "$work/err" || fail "$arguments: the line does not say it needs X: $(cat "$work/err")"
    done
    ;;
  keys)
    for place in /s --window; do
      shows "$saver" "$place"
      DISPLAY=$X_DISPLAY xdotool mousemove_relative 2 1 key F2 key space
      still_running "$pid" 1
      DISPLAY=$X_DISPLAY xdotool key x
      expect_exit_within "$pid" 0 2
    done
    ;;
  *) fail "unknown case $how" ;;
esac
echo "ok: wayland $how"
