#!/usr/bin/env bash
# Switches that make no window: the status is -1 (255) at once.
# Usage: switches.sh <saver> <switch>...
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1
shift
"$saver" "$@" &
pid=$!
expect_exit "$pid" 255
echo "ok: $*"
