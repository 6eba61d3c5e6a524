#!/usr/bin/env bash
# The snapshot mode says plainly what went wrong: a file it cannot write is named, and the
# saver's diagnostic lines appear only with KELVARROW_DEBUG.
set -u
saver=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$saver" --snapshot "$work/missing/folder/out.png" --time 1000 2>"$work/err"
[ $? -eq 1 ] || fail "an unwritable file did not end with 1"
grep -q "cannot write $work/missing/folder/out.png" "$work/err" || fail "unwritable file: $(cat "$work/err")"

# A history page plays the history animation; its trace lines stay quiet unless asked for.
"$saver" --snapshot "$work/quiet.png" --keys F2@1000 --time 3000 2>"$work/quiet" || fail "snapshot failed"
[ ! -s "$work/quiet" ] || fail "diagnostics without KELVARROW_DEBUG: $(head -3 "$work/quiet")"
KELVARROW_DEBUG=1 "$saver" --snapshot "$work/loud.png" --keys F2@1000 --time 3000 2>"$work/loud" || fail "snapshot failed"
[ -s "$work/loud" ] || fail "no diagnostics with KELVARROW_DEBUG"
echo "ok: snapshot faults"
