#!/usr/bin/env bash
# Builds the Linux program and runs the saver full screen (pass other switches to override,
# for example: scripts/run.sh --window).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/bootstrap.sh
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/native -j "$(nproc)" --target kelvarrow-saver
if [ $# -eq 0 ]; then set -- /s; fi
exec build/native/kelvarrow-saver "$@"
