#!/usr/bin/env bash
# The real xscreensaver daemon runs the saver from ~/.xscreensaver's programs line, as an
# unprivileged user (the daemon refuses to run savers as root; as root this test makes a user
# of its own). Activated, the saver fills the screen (there is no settings file) and changes; a
# key press ends the saver's process within 2 s; the daemon killed with SIGKILL leaves no saver
# process after 3 s.
# Usage: xscreensaver.sh <saver>
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1

work=$(mktemp -d /tmp/kelvarrow-daemon.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
install -m 755 "$saver" "$work/kelvarrow-saver"
install -m 755 "$here/xscreensaver_session.sh" "$here/lib.sh" "$here/on_display.sh" "$work/"

if [ "$(id -u)" -eq 0 ]; then
  user=kelvarrow-test
  id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user" || fail "cannot make $user"
  home=$(getent passwd "$user" | cut -d: -f6)
  run=(runuser -u "$user" -- env -i PATH="$PATH" HOME="$home" USER="$user" LOGNAME="$user")
else
  home="$work/home"
  mkdir -p "$home"
  run=(env HOME="$home")
fi

cat >"$work/xscreensaver" <<SETTINGS
timeout:	0:30:00
cycle:		0:00:00
lock:		False
mode:		one
selected:	0
splash:		False
fade:		False
unfade:		False
dpmsEnabled:	False
grabDesktopImages:	False
programs:	"Kelvarrow" $work/kelvarrow-saver --root \\n
SETTINGS
install -m 644 "$work/xscreensaver" "$home/.xscreensaver"
rm -f "$home/.config/kelvarrow/KELVRSS.INI"
mkdir -p "$work/session"  # the daemon's log and the screenshots
[ "$(id -u)" -eq 0 ] && chown "$user" "$home/.xscreensaver" "$work/session"

"${run[@]}" bash "$work/on_display.sh" 1024x768 bash "$work/xscreensaver_session.sh" "$work/kelvarrow-saver" "$work/session"
status=$?
rm -f "$home/.xscreensaver"
[ "$status" -eq 0 ] || exit "$status"
echo "ok: the daemon runs the saver"
