#!/usr/bin/env bash
# Makes the release of the commit checked out, into dist/: the Linux package
# (kelvarrow-saver_<version>_amd64.deb), Kelvarrow.scr, the Windows installer
# (Kelvarrow-<version>-setup.exe), the source archive (kelvarrow-<version>.tar.gz, what git
# archive makes) and SHA256SUMS over them. Everything is built from that source archive, unpacked
# in build/release, with the commit's time as the only time in any file (SOURCE_DATE_EPOCH).
# --check: builds it all once more elsewhere (scripts/rebuild_elsewhere.sh: another folder, user,
# time zone and umask, the clock a day ahead, no ccache) and fails unless every file is the same
# to the byte; diffoscope shows what differs.
# Usage: release.sh [--check]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
check=${1:-}
if [ -n "$(git status --porcelain)" ]; then
  echo "release.sh: the tree has changes that are not committed (git status); a release is made from a commit" >&2
  exit 1
fi
export LC_ALL=C TZ=UTC
version=$(scripts/version.sh)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
name=kelvarrow-$version
dist=$root/dist
work=$root/build/release
rm -rf "$dist" "$work"
mkdir -p "$dist" "$work"

echo "== source archive"
git archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$dist/$name.tar.gz"

echo "== building $version from the source archive"
tar -xzf "$dist/$name.tar.gz" -C "$work"
"$work/$name/scripts/build_release.sh" "$work/out"
cp "$work/out/"* "$dist/"

if [ "$check" = --check ]; then
  echo "== building it again elsewhere, a day later"
  scripts/rebuild_elsewhere.sh "$root" "$work/again"
  for file in "$work/out/"*; do
    scripts/same_bytes.sh "$file" "$work/again/$(basename "$file")"
  done
  echo "== both builds are the same to the byte"
fi

(cd "$dist" && sha256sum -- * >SHA256SUMS && sha256sum -c --quiet SHA256SUMS)
echo "== dist/"
ls -l "$dist"
