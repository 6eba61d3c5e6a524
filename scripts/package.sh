#!/usr/bin/env bash
# Builds the Debian package of the Linux program, build/kelvarrow-saver_<version>_<arch>.deb: the
# program built with Debian's hardening flags (in build/package), installed into a staging tree
# by cmake --install, stripped, with its copyright, changelog and README.Debian, packed by
# dpkg-deb. Prints the package's path.
# The same commit gives the same bytes wherever and whenever it is built: the only time in the
# package is SOURCE_DATE_EPOCH (the commit's time unless it is set), the build folder is mapped
# away by Debian's flags, and owners, permissions, order and locale are fixed here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export LC_ALL=C TZ=UTC
jobs=${JOBS:-$(nproc)}
version=$(scripts/version.sh)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH
arch=$(dpkg --print-architecture)
deb="build/kelvarrow-saver_${version}_${arch}.deb"
build=build/package
stage=$root/$build/stage
maintainer="Kelvarrow FC Supporters' Club <saver@kelvarrow-fc.example>"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The pictures are painted by the native build's asset tool.
tool=build/native/tools/kelvarrow-assets
[ -f build/native/CMakeCache.txt ] || cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build/native -j "$jobs" --target kelvarrow-assets >/dev/null

echo "== package build (Debian's hardening flags)"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}" \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DKELVARROW_ASSET_TOOL="$root/$tool" >/dev/null
cmake --build "$build" -j "$jobs" --target kelvarrow-saver kelvarrow-settings

echo "== staging"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" >/dev/null
program=$stage/usr/libexec/xscreensaver/kelvarrow-saver
settings=$stage/usr/libexec/xscreensaver/kelvarrow-settings
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$program" "$settings"
gzip -9n "$stage/usr/share/man/man6/kelvarrow-saver.6"
docs=$stage/usr/share/doc/kelvarrow-saver
mkdir -p "$docs"
install -m 644 packaging/linux/debian/copyright packaging/linux/debian/README.Debian "$docs/"
# The changelog's top entry is this version, dated at the commit.
sed -e "1s/@VERSION@/$version/" -e "s/@DATE@/$(date -R -d "@$SOURCE_DATE_EPOCH")/" packaging/linux/debian/changelog |
  gzip -9n >"$docs/changelog.gz"
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$program" "$settings"

# The libraries the program needs, as dpkg-shlibdeps finds them (it wants a source package).
shlibs=$(mktemp -d)
trap 'rm -rf "$shlibs"' EXIT
mkdir "$shlibs/debian"
printf 'Source: kelvarrow-saver\n\nPackage: kelvarrow-saver\nArchitecture: any\n' >"$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O "$program" "$settings" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')

mkdir -p "$stage/DEBIAN"
chmod 755 "$stage/DEBIAN"  # whatever the umask: dpkg-deb refuses 700
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/md5sums"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: kelvarrow-saver
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --apparent-size --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Recommends: xscreensaver | mate-screensaver
Section: x11
Priority: optional
Description: Kelvarrow Football Club screen saver
 The screen saver of Kelvarrow Football Club: the club's action
 photographs with the badge and bouncing footballs, the club's history,
 the squad, the records pages, the club shop and a penalty-kick quiz.
 .
 xscreensaver and mate-screensaver run it in their windows, where it
 tours every scene by itself; run by hand, the keys F1 to F6 choose the
 scenes.
CONTROL
chmod 644 "$stage/DEBIAN/control"
find "$stage" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
