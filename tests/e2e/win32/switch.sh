#!/usr/bin/env bash
# One command line that must end at once with the given exit code and no saver window.
# Wine gives the low byte of the Windows exit code: -1 arrives as 255.
set -euo pipefail
state=$1 scr=$2 probe=$3 expected=$4
shift 4
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/switch.XXXX")

code=0
timeout 20 wine "$scr" "$@" >"$work/saver.log" 2>&1 </dev/null || code=$?
[ "$code" -eq "$expected" ] || fail "'$*' ended with $code, expected $expected"
# A probe that Wine failed to start says nothing at all (seen once in a full parallel run): it is
# asked again rather than read as an answer.
for _ in 1 2 3; do
  wine "$probe" find-saver 0 >"$work/window.txt" 2>/dev/null </dev/null || true
  grep -q '^found=' "$work/window.txt" && break
  sleep 1
done
expect_field "$work/window.txt" found 0
echo "ok: '$*' -> $code"
