#!/usr/bin/env bash
# What the command line alone decides: --help and -h print the usage and end with 0; --version
# prints the name and the project's version on its first line and ends with 0; an unknown switch
# prints the usage on standard error and ends with 255; without a display the saver says so in
# one line and ends with 255 within 2 s.
# Usage: command_line.sh <saver> help|version|unknown|no-display|bad-display [version x.y.z]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1 how=$2 version=${3:-}
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

case $how in
  help)
    for switch in --help -h; do
      "$saver" "$switch" >"$out" 2>"$err" || fail "$switch ended with $?"
      [ -s "$err" ] && fail "$switch wrote on standard error"
      for word in /s /p --window --window-id --root XSCREENSAVER_WINDOW --snapshot --stretch --no-stretch \
        --balls --squad --no-squad --history --no-history --tour --no-tour --help; do
        grep -q -- "$word" "$out" || fail "$switch: the usage does not name $word"
      done
    done
    ;;
  version)
    for switch in --version -version; do
      env -u DISPLAY "$saver" "$switch" >"$out" 2>"$err" || fail "$switch ended with $?"
      [ -s "$err" ] && fail "$switch wrote on standard error"
      [ "$(head -n 1 "$out")" = "kelvarrow-saver $version" ] || fail "$switch: the first line is '$(head -n 1 "$out")'"
    done
    grep -q -- "--version" <("$saver" --help) || fail "the usage does not name --version"
    ;;
  unknown)
    for arguments in "--bogus" "--balls 11" "--balls" "--window-id" "--window-id 0xzz" "-root --frobnicate"; do
      # shellcheck disable=SC2086 # each case is several words
      "$saver" $arguments >"$out" 2>"$err" &
      pid=$!
      expect_exit_within "$pid" 255 2
      [ -s "$out" ] && fail "$arguments wrote on standard output"
      grep -q -- "--window-id" "$err" || fail "$arguments: no usage on standard error"
    done
    ;;
  no-display | bad-display)
    for arguments in "--root" "--window-id 0x400001" "/s" "--window"; do
      if [ "$how" = no-display ]; then
        # shellcheck disable=SC2086
        env -u DISPLAY -u WAYLAND_DISPLAY XSCREENSAVER_WINDOW= "$saver" $arguments >"$out" 2>"$err" &
      else
        # shellcheck disable=SC2086
        env DISPLAY=:97 "$saver" $arguments >"$out" 2>"$err" &
      fi
      pid=$!
      expect_exit_within "$pid" 255 2
      [ "$(wc -l <"$err")" -eq 1 ] || fail "$arguments: $(wc -l <"$err") lines on standard error: $(cat "$err")"
      grep -q "display" "$err" || fail "$arguments: the line does not say the display: $(cat "$err")"
    done
    ;;
  *) fail "unknown case $how" ;;
esac
echo "ok: $how"
