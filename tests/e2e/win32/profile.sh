#!/usr/bin/env bash
# Settings files: a bare name is kept in the user's %APPDATA%\Kelvarrow (made on the first write)
# and nowhere else; until that file exists, the one an older install left in the Windows folder is
# read, and never written. A name with a folder is used as it stands.
set -euo pipefail
state=$1 probe=$2
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/profile.XXXX")

rm -f "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Kelvarrow/KELVRSS.INI"
legacy="$WINEPREFIX/drive_c/windows/KELVRSS.INI"
printf '[KELVR SCREEN SAVER]\r\nBalls=9\r\nIncSquad=2\r\n' | tee "$legacy" >"$work/legacy.ini"
trap 'rm -f "$legacy"' EXIT

timeout 30 wine "$probe" profile >"$work/out.txt" 2>"$work/err.log" </dev/null || fail "probe profile failed"
for pair in missing_file=4 legacy_balls=9 written=1 balls=7 rewritten=1 balls_again=10 missing_key=3 full_written=1 \
  full_stretch=1; do
  expect_field "$work/out.txt" "${pair%%=*}" "${pair#*=}"
done

folder=$(winepath -u "$(grep '^folder=' "$work/out.txt" | cut -d= -f2- | tr -d '\r')" 2>/dev/null)
ini="$folder/KELVRSS.INI"
[ -f "$ini" ] || fail "no $ini"
grep -q '^\[KELVR SCREEN SAVER\]' "$ini" || fail "no section in $ini: $(cat "$ini")"
grep -q '^Balls=10' "$ini" || fail "Balls not rewritten in $ini: $(cat "$ini")"
cmp -s "$legacy" "$work/legacy.ini" || fail "the settings went to the Windows folder too: $(cat -A "$legacy")"
full=$(winepath -u "$(grep '^full_path=' "$work/out.txt" | cut -d= -f2- | tr -d '\r')" 2>/dev/null)
grep -q '^Stretch=1' "$full" || fail "the file named with its folder was not written there"
[ ! -e "$folder/kelvarrow-probe.ini" ] || fail "a file named with its folder went to the settings folder"
echo "ok"
