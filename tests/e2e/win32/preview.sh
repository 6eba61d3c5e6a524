#!/usr/bin/env bash
# /p with a live window: the saver lives as a child "Preview" window that fills the host's
# area, ignores input, hands a right click to the area, and ends with 0 when the host closes it.
set -euo pipefail
state=$1 scr=$2 probe=$3
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/preview.XXXX")

# The probe starts the saver itself, so it needs the saver as a Windows path.
winscr=$(winepath -w "$scr" 2>/dev/null | tr -d '\r')
timeout 60 wine "$probe" preview "$winscr" 152 112 >"$work/preview.txt" 2>"$work/probe.log" </dev/null ||
  fail "probe failed: $(cat "$work/preview.txt")"
expect_field "$work/preview.txt" found 1
expect_field "$work/preview.txt" class WindowsScreenSaverClass
expect_field "$work/preview.txt" title Preview
expect_field "$work/preview.txt" style 0x52000000
expect_field "$work/preview.txt" exstyle 0x00000000
expect_field "$work/preview.txt" client 152,112
expect_field "$work/preview.txt" parent 1
expect_field "$work/preview.txt" alive_after_input 1
# Forwarded with the area's own handle and the same position (5, 6).
expect_field "$work/preview.txt" context_menu_to_area 1
expect_field "$work/preview.txt" context_menu_at $(((6 << 16) | 5))
expect_field "$work/preview.txt" ended 1
expect_field "$work/preview.txt" exit 0
echo "ok"
