#!/usr/bin/env bash
# Builds the files of a release from the source tree this script is in, into the folder given:
# the Debian package (scripts/package.sh), Kelvarrow.scr (the cross build in build/win32, made as
# the test command makes it) and, unless --no-installer, the Windows installer. Nothing in them
# depends on the folder, the user, the locale or the clock beyond SOURCE_DATE_EPOCH, which the
# caller sets (scripts/package.sh takes the commit's time when it is not set).
# Usage: build_release.sh OUT [--no-installer]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
installer=${2:-}
cd "$root"
export LC_ALL=C TZ=UTC
jobs=${JOBS:-$(nproc)}
version=$(scripts/version.sh)

deb=$(scripts/package.sh | tail -n 1)
cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DKELVARROW_ASSET_TOOL="$root/build/native/tools/kelvarrow-assets" >/dev/null
cmake --build build/win32 -j "$jobs" --target kelvarrow_scr >/dev/null
cp "$deb" build/win32/Kelvarrow.scr "$out/"
if [ "$installer" != --no-installer ]; then
  makensis -V2 -DSCR="$root/build/win32/Kelvarrow.scr" -DOUTFILE="$out/Kelvarrow-$version-setup.exe" \
    -DVERSION="$version" installer/kelvarrow.nsi >/dev/null
fi
