#!/usr/bin/env bash
# Every file resource that the cross build's resource script puts into Kelvarrow.scr is found,
# loaded and locked through the binding with exactly the script's bytes (a bitmap without its
# 14-byte file header, as Windows keeps it).
set -euo pipefail
state=$1 scr=$2 probe=$3
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$state/resources.XXXX")

script="$(dirname "$scr")/resources/generated/kelvarrow.rc"
[ -f "$script" ] || fail "no resource script at $script"
items=()
files=()
# One-line file resources: NAME TYPE "file", names and types optionally quoted.
while read -r name type file; do
  name=${name//\"/}
  type=${type//\"/}
  case $type in ICON | CURSOR) continue ;; esac
  items+=("$type:$name")
  files+=("${file//\"/}")
done < <(grep -E '^"?[A-Za-z0-9_]+"?[[:space:]]+"?[A-Za-z0-9_]+"?[[:space:]]+"[^"]+"[[:space:]]*$' "$script")
[ ${#items[@]} -gt 0 ] || fail "no file resources in $script"

timeout 60 wine "$probe" dump-resources "$(winepath -w "$scr" 2>/dev/null)" "$(winepath -w "$work" 2>/dev/null)" \
  "${items[@]}" >"$work/out.txt" 2>"$work/err.log" </dev/null || fail "probe failed: $(cat "$work/out.txt")"
for i in "${!items[@]}"; do
  item=${items[$i]}
  source_file=${files[$i]}
  dumped="$work/${item/:/_}.bin"
  grep -q "^$item=missing" "$work/out.txt" && fail "$item is not in Kelvarrow.scr"
  [ -f "$dumped" ] || fail "$item was not read"
  if [ "${item%%:*}" = BITMAP ]; then
    tail -c +15 "$source_file" | cmp -s - "$dumped" || fail "$item differs from $source_file"
  else
    cmp -s "$source_file" "$dumped" || fail "$item differs from $source_file"
  fi
done
echo "ok: ${#items[@]} resources"
