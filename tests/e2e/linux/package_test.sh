#!/usr/bin/env bash
# The Debian package: lintian finds no errors; it has the project's version (scripts/version.sh)
# in its name, its control file, its changelog's top entry, the manual page and the program's
# --version; installed with dpkg -i, its files are where the desktops look (desktop-file-validate
# and xmllint pass on them), the installed program runs in a virtual display's root window and
# ends on SIGTERM, and the real mate-screensaver runs it as it should (mate_screensaver.sh);
# dpkg -r takes it all away again. A machine that already has the package installed is left alone.
# Usage: package_test.sh <package.deb>
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
deb=$1
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

lintian --fail-on error --no-tag-display-limit "$deb" || fail "lintian reports errors"
version=$("$here/../../../scripts/version.sh")
[ "$(basename "$deb")" = "kelvarrow-saver_${version}_$(dpkg --print-architecture).deb" ] || fail "the package is named $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package says version $(dpkg-deb -f "$deb" Version), not $version"

if dpkg-query -W -f='${Status}' kelvarrow-saver 2>/dev/null | grep -q "ok installed"; then
  fail "kelvarrow-saver is installed already: not touching it"
fi
$sudo dpkg -i "$deb" || fail "dpkg -i failed"
trap '$sudo dpkg -r kelvarrow-saver >/dev/null 2>&1' EXIT

program=/usr/libexec/xscreensaver/kelvarrow-saver
[ -x "$program" ] || fail "no $program"
[ -x /usr/libexec/xscreensaver/kelvarrow-settings ] || fail "no settings window beside the program"
[ "$(readlink -f /usr/bin/kelvarrow-saver)" = "$program" ] || fail "/usr/bin/kelvarrow-saver is not a link to it"
for file in /usr/share/xscreensaver/config/kelvarrow-saver.xml /usr/share/applications/screensavers/kelvarrow-saver.desktop \
  /usr/share/applications/kelvarrow.desktop /usr/share/applications/kelvarrow-settings.desktop \
  /usr/share/man/man6/kelvarrow-saver.6.gz \
  /usr/share/icons/hicolor/128x128/apps/kelvarrow-saver.png /usr/share/doc/kelvarrow-saver/copyright \
  /usr/share/doc/kelvarrow-saver/changelog.gz /usr/share/doc/kelvarrow-saver/README.Debian; do
  [ -f "$file" ] || fail "no $file"
done
desktop-file-validate /usr/share/applications/screensavers/kelvarrow-saver.desktop /usr/share/applications/kelvarrow.desktop \
  /usr/share/applications/kelvarrow-settings.desktop |
  grep -v ": hint:" | grep . && fail "desktop-file-validate complains"
xmllint --noout /usr/share/xscreensaver/config/kelvarrow-saver.xml || fail "xmllint complains"
# xfce4-screensaver knows a saver by its desktop id, the file's path under applications with
# slashes as dashes, and finds its options in the XML named after the program it runs.
[ -f /usr/share/applications/screensavers/kelvarrow-saver.desktop ] || fail "no desktop id screensavers-kelvarrow-saver"
grep -q '^Exec=kelvarrow-saver ' /usr/share/applications/screensavers/kelvarrow-saver.desktop ||
  fail "the screen-saver entry does not run kelvarrow-saver"
grep -q '<screensaver name="kelvarrow-saver"' /usr/share/xscreensaver/config/kelvarrow-saver.xml ||
  fail "kelvarrow-saver.xml is not the options of kelvarrow-saver"
grep -q '^Name=Kelvarrow Screen Saver Settings$' /usr/share/applications/kelvarrow-settings.desktop ||
  fail "the settings menu entry has another name"
file -L "$program" | grep -q "stripped" && ! file -L "$program" | grep -q "not stripped" || fail "the program is not stripped"
kelvarrow-saver --help | grep -q -- "--window-id" || fail "the installed program gives no usage"
[ "$(kelvarrow-saver --version | head -n 1)" = "kelvarrow-saver $version" ] || fail "--version says $(kelvarrow-saver --version | head -n 1)"
top=$(zcat /usr/share/doc/kelvarrow-saver/changelog.gz | head -n 1)
[ "$top" = "kelvarrow-saver ($version) unstable; urgency=medium" ] || fail "the changelog's top entry is: $top"
zcat /usr/share/doc/kelvarrow-saver/changelog.gz | grep -qE "@(VERSION|DATE)@" && fail "a placeholder is left in the changelog"
zcat /usr/share/man/man6/kelvarrow-saver.6.gz | head -n 1 | grep -q "\"kelvarrow-saver $version\"" || fail "the manual page is not of $version"

# The installed program as a daemon starts it: --root, in a virtual display.
bash "$here/on_display.sh" 800x600 bash -c '
  source "$1/lib.sh"
  "$2" --root &
  pid=$!
  sleep 4
  import -window root png:- | convert - -format "%[fx:mean]" info: >"$3"
  kill -TERM "$pid"
  expect_exit_within "$pid" 0 1
' check "$here" "$program" /tmp/kelvarrow-package-mean || fail "the installed program did not run"
mean=$(cat /tmp/kelvarrow-package-mean)
rm -f /tmp/kelvarrow-package-mean
above "$mean" 0.05 "the installed program showed nothing"

# The real mate-screensaver runs it from the screen-saver entry (about 20 s).
bash "$here/mate_screensaver.sh" "$program" || fail "mate-screensaver did not run the installed program well"

$sudo dpkg -r kelvarrow-saver >/dev/null || fail "dpkg -r failed"
trap - EXIT
dpkg-query -W -f='${Status}' kelvarrow-saver 2>/dev/null | grep -q "ok installed" && fail "still installed"
for left in "$program" /usr/bin/kelvarrow-saver /usr/share/xscreensaver/config/kelvarrow-saver.xml \
  /usr/share/applications/screensavers/kelvarrow-saver.desktop /usr/share/doc/kelvarrow-saver; do
  [ -e "$left" ] && fail "$left is left after dpkg -r"
done
echo "ok: package $deb"
