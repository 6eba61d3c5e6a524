#!/usr/bin/env bash
# Installs the Debian packages the saver needs to build, run and test. Only missing ones are
# installed; run as root or with sudo available.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libsdl2-dev libfreetype-dev libfontconfig-dev fonts-liberation libpng-dev
  mingw-w64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 xvfb xserver-xephyr xauth xdotool x11-utils imagemagick nsis
  libx11-dev xscreensaver xscreensaver-data xscreensaver-data-extra lintian desktop-file-utils libxml2-utils dpkg-dev file
  libwayland-dev wayland-protocols weston libgtk-3-dev mate-screensaver dbus-daemon
  x11-xserver-utils faketime diffoscope-minimal reprotest
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
