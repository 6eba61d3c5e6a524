#!/usr/bin/env bash
# The installed saver under the real mate-screensaver, as an unprivileged user with a D-Bus
# session of its own on a virtual display (mate_session.sh): activation starts the saver in the
# daemon's window, the picture is not black and changes, deactivation ends the saver within 2 s,
# the daemon killed leaves no saver behind within 3 s.
# Usage: mate_screensaver.sh <the installed saver>
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1

work=$(mktemp -d /tmp/kelvarrow-mate.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
install -m 755 "$here/mate_session.sh" "$here/lib.sh" "$here/on_display.sh" "$work/"
mkdir -p "$work/session"
if [ "$(id -u)" -eq 0 ]; then
  user=kelvarrow-test
  id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user" || fail "cannot make $user"
  home=$(getent passwd "$user" | cut -d: -f6)
  chown "$user" "$work/session"
  run=(runuser -u "$user" -- env -i PATH="$PATH" HOME="$home" USER="$user" LOGNAME="$user")
else
  home="$work/home"
  mkdir -p "$home"
  run=(env HOME="$home")
fi
rm -rf "$home/.config/glib-2.0"
"${run[@]}" bash "$work/on_display.sh" 1024x768 dbus-run-session -- bash "$work/mate_session.sh" "$saver" "$work/session"
status=$?
rm -rf "$home/.config/glib-2.0"
exit "$status"
