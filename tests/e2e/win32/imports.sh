#!/usr/bin/env bash
# Kelvarrow.scr is one self-contained x86-64 GUI program: it imports system DLLs only, so it runs
# on a Windows machine that has no MinGW runtime (no libstdc++, libgcc or winpthread DLLs).
set -euo pipefail
objdump=$1 scr=$2
allowed=" KERNEL32.DLL USER32.DLL GDI32.DLL ADVAPI32.DLL COMCTL32.DLL WINMM.DLL MSVCRT.DLL "

headers=$("$objdump" -p "$scr") || { echo "FAIL: cannot read $scr" >&2; exit 1; }
grep -q 'Magic[[:space:]]*020b' <<<"$headers" || { echo "FAIL: not a 64-bit program" >&2; exit 1; }
grep -q 'Subsystem[[:space:]]*00000002' <<<"$headers" || { echo "FAIL: not a GUI program" >&2; exit 1; }
dlls=$(awk '/DLL Name:/ {print toupper($3)}' <<<"$headers")
[ -n "$dlls" ] || { echo "FAIL: no imports found" >&2; exit 1; }
for dll in $dlls; do
  case $allowed in *" $dll "*) ;; *) echo "FAIL: imports $dll" >&2; exit 1 ;; esac
done
echo "ok: imports" $dlls
