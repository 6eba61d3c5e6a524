#!/usr/bin/env bash
# The settings window (kelvarrow-settings, which kelvarrow-saver --settings, /c and no switch
# start), driven by its keys on a virtual display: each control changes the settings file as the
# Windows dialog does, OK ends with 1, Cancel (Esc) with 0 and leaves the file byte for byte; a
# read-only file is named in a message and kept; without a display: one line, 255; a saver
# without the window beside it names the file instead.
# Usage: settings_window.sh <saver> <case>
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1 how=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
file=$XDG_CONFIG_HOME/kelvarrow/KELVRSS.INI
section="[KELVR SCREEN SAVER]"

# The file as OK writes it: Stretch, Sound, Balls, IncSquad, IncHistory [, Tour].
written() {
  printf '%s\nStretch=%s\nSound=%s\nBalls=%s\nIncSquad=%s\nIncHistory=%s\n' "$section" "$@" | head -n 6
  [ $# -gt 5 ] && printf 'Tour=%s\n' "$6"
  return 0
}

# Opens the window the given way (switch, or "none"), presses the keys, waits for the status.
drive() {
  local route=$1 keys=$2 status=$3
  if [ "$route" = none ]; then "$saver" 2>"$work/err" & else "$saver" "$route" 2>"$work/err" & fi
  pid=$!
  window=$(wait_window "KELVR Screen Saver") || fail "$route: no settings window"
  xdotool windowfocus --sync "$window"
  sleep 0.3
  # shellcheck disable=SC2086 # a list of keys
  xdotool key --delay 100 $keys
  expect_exit "$pid" "$status"
}

before() {
  mkdir -p "$(dirname "$file")"
  printf '%b' "$1" >"$file"
}

# case | route | file before | keys | status | file after (written's arguments, text:THE FILE, same
# for unchanged, absent for none)
cases=(
  "defaults|none||alt+o|1|1 1 4 1 1"
  "stretch|/c||alt+s alt+o|1|0 1 4 1 1"
  "stretch-kept|--settings|$section\\nStretch=0\\n|alt+o|1|0 1 4 1 1"
  "enter-on-check-box|--settings||alt+s Return|1|0 1 4 1 1"
  "squad|--settings||alt+q alt+o|1|1 1 4 0 1"
  "history|--settings||alt+h alt+o|1|1 1 4 1 0"
  "balls-none|--settings||alt+b Home alt+o|1|1 1 0 1 1"
  "balls-up|--settings||alt+b Right Right alt+o|1|1 1 6 1 1"
  "balls-over-ten|--settings|$section\\nBalls=25\\n|alt+o|1|text:$section\\nBalls=10\\nStretch=1\\nSound=1\\nIncSquad=1\\nIncHistory=1"
  "sound-kept|--settings|$section\\nSound=0\\n|alt+o|1|text:$section\\nSound=0\\nStretch=1\\nBalls=4\\nIncSquad=1\\nIncHistory=1"
  "tour-always|--settings||alt+a alt+o|1|1 1 4 1 1 1"
  "tour-never|--settings||alt+n alt+o|1|1 1 4 1 1 0"
  "tour-automatic|--settings|$section\\nTour=0\\n|alt+d alt+o|1|text:$section\\nStretch=1\\nSound=1\\nBalls=4\\nIncSquad=1\\nIncHistory=1"
  "cancel|--settings|; mine\\r\\n$section\\r\\nBalls=7\\r\\nTour=1\\r\\n|alt+s alt+q alt+h alt+b End alt+n Escape|0|same"
  "cancel-untouched|/c||Escape|0|absent"
)

case $how in
  controls)
    for entry in "${cases[@]}"; do
      IFS='|' read -r name route content keys status after <<<"$entry"
      rm -rf "$XDG_CONFIG_HOME"
      [ -n "$content" ] && before "$content"
      cp "$file" "$work/before" 2>/dev/null || : >"$work/before"
      drive "$route" "$keys" "$status"
      case $after in
        same) cmp -s "$file" "$work/before" || fail "$name: the file changed: $(cat "$file")" ;;
        absent) [ -e "$file" ] && fail "$name: a file was written" ;;
        text:*) [ "$(cat "$file")" = "$(printf '%b' "${after#text:}")" ] || fail "$name: the file holds $(cat "$file")" ;;
        # shellcheck disable=SC2086 # the values
        *) [ "$(cat "$file")" = "$(written $after)" ] || fail "$name: the file holds $(cat "$file")" ;;
      esac
      echo "ok: $name"
    done
    ;;
  read-only)
    before "$section\nBalls=7\n"
    cp "$file" "$work/before"
    chmod 444 "$file"
    "$saver" --settings 2>"$work/err" &
    pid=$!
    window=$(wait_window "KELVR Screen Saver") || fail "no settings window"
    xdotool windowfocus --sync "$window"
    sleep 0.3
    xdotool key --delay 100 alt+s alt+o
    message=$(wait_window "Kelvarrow Screen Saver Settings") || fail "no message about the file"
    cmp -s "$file" "$work/before" || fail "the read-only file changed"
    grep -q "KELVRSS.INI is read-only or cannot be written" "$work/err" || fail "the message does not name the file: $(cat "$work/err")"
    kill -0 "$pid" 2>/dev/null || fail "the window ended after the message"
    xdotool windowfocus --sync "$message" key Return
    sleep 0.5
    xdotool windowfocus --sync "$window" key Escape
    expect_exit "$pid" 0
    cmp -s "$file" "$work/before" || fail "the read-only file changed"
    ;;
  missing)
    # A saver without the window beside it names the file to edit instead, and ends with 255.
    mkdir "$work/alone"
    cp "$saver" "$work/alone/kelvarrow-saver"
    "$work/alone/kelvarrow-saver" /c 2>"$work/err" &
    pid=$!
    expect_exit "$pid" 255
    grep -q "edit .*KELVRSS.INI" "$work/err" || fail "the file is not named: $(cat "$work/err")"
    ;;
  no-display)
    for route in --settings /c none; do
      if [ "$route" = none ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u XSCREENSAVER_WINDOW "$saver" 2>"$work/err" &
      else
        env -u DISPLAY -u WAYLAND_DISPLAY "$saver" "$route" 2>"$work/err" &
      fi
      pid=$!
      expect_exit_within "$pid" 255 2
      [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$route: $(wc -l <"$work/err") lines: $(cat "$work/err")"
      grep -q "display" "$work/err" || fail "$route: the line does not say the display: $(cat "$work/err")"
    done
    ;;
  *) fail "unknown case $how" ;;
esac
echo "ok: settings window $how"
