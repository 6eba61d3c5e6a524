#!/usr/bin/env bash
# Prints the saver's version, as the CMake project gives it: the one place it is written.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sed -n 's/^project(Kelvarrow VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$root/CMakeLists.txt"
