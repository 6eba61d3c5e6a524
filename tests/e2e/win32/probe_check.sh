#!/usr/bin/env bash
# Runs one probe command and checks the KEY=VALUE lines it prints.
set -euo pipefail
state=$1 probe=$2 command=$3
shift 3
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/$command.XXXX")

timeout 30 wine "$probe" "$command" >"$work/out.txt" 2>"$work/err.log" </dev/null ||
  fail "probe $command failed: $(tr '\r\n' '  ' <"$work/out.txt")"
for pair in "$@"; do
  expect_field "$work/out.txt" "${pair%%=*}" "${pair#*=}"
done
echo "ok: $command"
