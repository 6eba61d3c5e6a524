#!/usr/bin/env bash
# The snapshot mode through the Linux program: the picture of each case is written, at the
# asked size, and it is a picture (not a black or blank frame).
set -euo pipefail
saver=$1
out=$2
shift 2
mkdir -p "$(dirname "$out")"
rm -f "$out"
"$saver" --snapshot "$out" "$@"
size=${SIZE:-800x600}
[ "$(identify -format '%wx%h' "$out")" = "$size" ] || { echo "wrong size: $(identify -format '%wx%h' "$out")"; exit 1; }
# Mean brightness and its spread: a black frame has neither.
read -r mean spread < <(convert "$out" -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]\n' info:)
awk -v m="$mean" -v s="$spread" 'BEGIN { exit !(m > 0.08 && s > 0.05) }' || { echo "flat picture: mean $mean spread $spread"; exit 1; }
echo "ok: $out mean $mean spread $spread"
