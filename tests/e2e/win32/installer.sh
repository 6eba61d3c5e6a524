#!/usr/bin/env bash
# The NSIS installer, made here from its script and the program: a silent install puts
# Kelvarrow.scr into the user's programs folder, makes it the user's screen saver and lists it for
# removal under the project's version; the installed saver runs; the silent uninstall takes all of
# it away again, the settings file included, and leaves another saver choice alone.
set -euo pipefail
state=$1 scr=$2 script=$3 installer=$4 probe=$5 version=$6
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/installer.XXXX")

makensis -V2 -DSCR="$scr" -DOUTFILE="$installer" -DVERSION="$version" "$script" >"$work/makensis.log" 2>&1 ||
  fail "makensis: $(cat "$work/makensis.log")"

user_folder="$WINEPREFIX/drive_c/users/$(id -un)"
folder="$user_folder/AppData/Local/Programs/Kelvarrow"
settings="$user_folder/AppData/Roaming/Kelvarrow"
winfolder='C:\users\'"$(id -un)"'\AppData\Local\Programs\Kelvarrow'

# value KEY NAME: the registry value's data, empty when there is none.
value() {
  wine reg query "$1" /v "$2" 2>/dev/null </dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^  /, ""); print }'
}
desktop='HKCU\Control Panel\Desktop'
uninstall='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvarrow'

rm -rf "$folder" "$settings"
code=0
timeout 60 wine "$installer" /S >"$work/install.log" 2>&1 </dev/null || code=$?
[ "$code" -eq 0 ] || fail "the installer ended with $code"
cmp -s "$scr" "$folder/Kelvarrow.scr" || fail "no installed copy of Kelvarrow.scr in $folder"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller"
[ "$(value "$desktop" SCRNSAVE.EXE)" = "$winfolder\\Kelvarrow.scr" ] ||
  fail "the screen saver is '$(value "$desktop" SCRNSAVE.EXE)'"
[ "$(value "$uninstall" DisplayName)" = "Kelvarrow Screen Saver" ] || fail "not listed for removal"
[ "$(value "$uninstall" DisplayVersion)" = "$version" ] ||
  fail "listed as version '$(value "$uninstall" DisplayVersion)', not $version"

# The installed saver works: its dialog's OK stores the settings.
wine "$folder/Kelvarrow.scr" /c >"$work/saver.log" 2>&1 </dev/null &
saver=$!
wine "$probe" dialog-state 20000 >"$work/dialog.txt" 2>/dev/null </dev/null || fail "the installed saver shows no dialog"
wine "$probe" dialog-click 1 >/dev/null 2>&1 </dev/null
wait_for_exit "$saver" 15
[ "$exit_code" -eq 1 ] || fail "the installed saver's dialog ended with $exit_code"
[ -f "$settings/KELVRSS.INI" ] || fail "no settings stored"

# Uninstalling: the uninstaller runs from a copy of itself, so wait for the folder to go.
timeout 60 wine "$folder/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 </dev/null || fail "the uninstaller failed"
for _ in $(seq 200); do
  [ -e "$folder" ] || break
  sleep 0.1
done
[ ! -e "$folder" ] || fail "left behind: $(ls -A "$folder")"
[ ! -e "$settings" ] || fail "settings left behind: $(ls -A "$settings")"
[ -z "$(value "$desktop" SCRNSAVE.EXE)" ] || fail "the screen saver is still '$(value "$desktop" SCRNSAVE.EXE)'"
[ -z "$(value "$uninstall" DisplayName)" ] || fail "still listed for removal"

# Another saver chosen since stays chosen after an uninstall.
timeout 60 wine "$installer" /S >>"$work/install.log" 2>&1 </dev/null || fail "the second install failed"
wine reg add "$desktop" /v SCRNSAVE.EXE /t REG_SZ /d 'C:\windows\system32\other.scr' /f >/dev/null 2>&1 </dev/null
timeout 60 wine "$folder/Uninstall.exe" /S >>"$work/uninstall.log" 2>&1 </dev/null || fail "the second uninstall failed"
for _ in $(seq 200); do
  [ -e "$folder" ] || break
  sleep 0.1
done
[ ! -e "$folder" ] || fail "left behind after the second uninstall"
[ "$(value "$desktop" SCRNSAVE.EXE)" = 'C:\windows\system32\other.scr' ] || fail "the other saver was unset"
wine reg delete "$desktop" /v SCRNSAVE.EXE /f >/dev/null 2>&1 </dev/null
echo "ok"
