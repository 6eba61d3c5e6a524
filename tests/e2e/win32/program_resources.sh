#!/usr/bin/env bash
# What Kelvarrow.scr carries besides the pictures: dialog template 2003 control for control as
# config_template.txt gives it (styles are Win32 values: 0x50000000 is a visible child window),
# the club badge as icon 100, the manifest that declares per-monitor screen resolution (with the
# older form beside it), the name the screen-saver list shows (string 1), and the version record
# and manifest at the project's version.
# Usage: program_resources.sh <state> <Kelvarrow.scr> <probe> <version x.y.z>
set -euo pipefail
state=$1 scr=$2 probe=$3 version=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
work=$(mktemp -d "$state/program.XXXX")

winscr=$(winepath -w "$scr" 2>/dev/null | tr -d '\r')
timeout 60 wine "$probe" dialog-template "$winscr" >"$work/template.txt" 2>"$work/probe.log" </dev/null ||
  fail "probe failed: $(cat "$work/template.txt")"
tr -d '\r' <"$work/template.txt" | diff -u "$here/config_template.txt" - >"$work/diff.txt" ||
  fail "dialog template 2003 differs: $(cat "$work/diff.txt")"

timeout 60 wine "$probe" program-resources "$winscr" >"$work/program.txt" 2>>"$work/probe.log" </dev/null ||
  fail "probe failed: $(cat "$work/program.txt")"
expect_field "$work/program.txt" icon_32 1
expect_field "$work/program.txt" icon_16 1
expect_field "$work/program.txt" icon_coloured 1
expect_field "$work/program.txt" icon_corner_clear 1
expect_field "$work/program.txt" manifest 1
expect_field "$work/program.txt" manifest_per_monitor 1
expect_field "$work/program.txt" manifest_older_fallback 1
expect_field "$work/program.txt" manifest_version "$version.0"
expect_field "$work/program.txt" list_name Kelvarrow
expect_field "$work/program.txt" version "$version.0"
expect_field "$work/program.txt" file_version "$version.0"
expect_field "$work/program.txt" product_version "$version.0"
expect_field "$work/program.txt" description Kelvarrow
expect_field "$work/program.txt" original_name Kelvarrow.scr
echo "ok"
