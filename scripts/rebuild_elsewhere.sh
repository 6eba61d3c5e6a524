#!/usr/bin/env bash
# Builds the release files of a source tree a second time, as somebody else would: from a copy in
# a fresh folder, as another user (when run as root), in another time zone and locale, with umask
# 077, the clock a day ahead (faketime) and no ccache, into OUT. Two builds of one tree that
# differ in any byte show that something of the place or the time got into a file.
# Usage: rebuild_elsewhere.sh SOURCE OUT [--no-installer]
set -euo pipefail
source_tree=$(cd "$1" && pwd)
out=$2
installer=${3:-}
: "${SOURCE_DATE_EPOCH:=$(git -C "$source_tree" log -1 --format=%ct)}"

place=$(mktemp -d /tmp/kelvarrow-elsewhere.XXXXXX)
trap 'rm -rf "$place"' EXIT
chmod 755 "$place"
# The tree's own files (for a git tree, those it has and does not ignore), not its builds.
(cd "$source_tree" && git ls-files -co --exclude-standard -z 2>/dev/null || find . -path ./build -prune -o -type f -print0) |
  (cd "$source_tree" && tar --null --files-from=- -cf -) | (mkdir "$place/src" && tar -xf - -C "$place/src")

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  user=kelvarrow-test
  id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
  chown -R "$user" "$place"
  as_user=(runuser -u "$user" --)
fi
"${as_user[@]}" env -u CCACHE_DIR -u CCACHE_BASEDIR CCACHE_DISABLE=1 TZ=Pacific/Auckland LANG=C.UTF-8 \
  SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" HOME="$place" USER="${user:-$(id -un)}" \
  faketime -f +1d bash -c 'umask 077 && "$1/scripts/build_release.sh" "$2" $3' build "$place/src" "$place/out" "$installer"
mkdir -p "$out"
cp "$place/out/"* "$out/"
