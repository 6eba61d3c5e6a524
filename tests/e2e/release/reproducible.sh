#!/usr/bin/env bash
# Two builds of one tree give the same bytes: the test command's own Debian package (and the
# program in it) and Kelvarrow.scr against the same files built again elsewhere
# (scripts/rebuild_elsewhere.sh: another folder, user, time zone and umask, the clock a day ahead,
# no ccache). The installer is built twice by scripts/release.sh --check, not here: the test
# command makes no release installer.
# Usage: reproducible.sh <package.deb> <Kelvarrow.scr>
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
deb=$1 scr=$2
again=$(mktemp -d /tmp/kelvarrow-again.XXXXXX)
trap 'rm -rf "$again"' EXIT

"$root/scripts/rebuild_elsewhere.sh" "$root" "$again/out" --no-installer >"$again/build.log" 2>&1 ||
  { tail -n 30 "$again/build.log" >&2; echo "FAIL: the second build failed" >&2; exit 1; }
status=0
dpkg-deb -x "$deb" "$again/first"
dpkg-deb -x "$again/out/$(basename "$deb")" "$again/second"
program=usr/libexec/xscreensaver/kelvarrow-saver
"$root/scripts/same_bytes.sh" "$again/first/$program" "$again/second/$program" || status=1
"$root/scripts/same_bytes.sh" "$deb" "$again/out/$(basename "$deb")" || status=1
"$root/scripts/same_bytes.sh" "$scr" "$again/out/Kelvarrow.scr" || status=1
[ "$status" -eq 0 ] && echo "ok: the package, its program and Kelvarrow.scr are the same when built again elsewhere"
exit "$status"
