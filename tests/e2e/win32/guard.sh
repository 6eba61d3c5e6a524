#!/usr/bin/env bash
# The fault guard of the Win32 binding, run by the probe on one kind of body. Expected: the
# probe's exit code (Wine's low byte of an unhandled exception's code when the guard must let it
# through) and KEY=VALUE lines, an empty value meaning the line must be absent.
set -euo pipefail
state=$1 probe=$2 name=$3 expected_code=$4
shift 4
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/guard-$name.XXXX")

code=0
timeout 30 wine "$probe" guard "$name" >"$work/out.txt" 2>"$work/err.log" </dev/null || code=$?
[ "$code" -eq "$expected_code" ] || fail "exit code $code, expected $expected_code: $(tr '\r\n' '  ' <"$work/out.txt")"
for pair in "$@"; do
  expect_field "$work/out.txt" "${pair%%=*}" "${pair#*=}"
done
echo "ok: $name"
