#!/usr/bin/env bash
# Not stretched, the full-screen picture is the 800 x 600 design times the desktop's whole-number
# scale, which X clients read from the Xft.dpi resource, centred and never larger than the
# screen: black around it, drawn on up to its edges.
# Usage: desktop_scale.sh <saver> <Xft.dpi> <expected WxH>
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1 dpi=$2 want=$3
shot=$(mktemp --suffix=.png)
trap 'rm -f "$shot"' EXIT

echo "Xft.dpi: $dpi" | xrdb -merge || fail "xrdb refused the resource"
"$saver" /s --no-stretch &
pid=$!
wait_window "Screen Saver" >/dev/null || fail "no saver window"
sleep 2
import -window root "$shot" || fail "no screenshot"

read -r width height < <(identify -format '%w %h' "$shot")
w=${want%x*} h=${want#*x}
x=$(((width - w) / 2)) y=$(((height - h) / 2))
# Around the picture: black.
below "$(mean_of "$shot" "${x}x${height}+0+0")" 0.002 "left of the picture is not black"
below "$(mean_of "$shot" "${x}x${height}+$((x + w))+0")" 0.002 "right of the picture is not black"
below "$(mean_of "$shot" "${width}x${y}+0+0")" 0.002 "above the picture is not black"
below "$(mean_of "$shot" "${width}x${y}+0+$((y + h))")" 0.002 "below the picture is not black"
# The picture's own edges (but the foot, black until the scrolling message comes): drawn on.
above "$(mean_of "$shot" "8x${h}+${x}+${y}")" 0.01 "the picture's left edge is not at $x"
above "$(mean_of "$shot" "8x${h}+$((x + w - 8))+${y}")" 0.01 "the picture's right edge is not at $((x + w))"
above "$(mean_of "$shot" "${w}x8+${x}+${y}")" 0.01 "the picture's top edge is not at $y"

xdotool key q
expect_exit "$pid" 0
echo "ok: Xft.dpi $dpi shows $want"
