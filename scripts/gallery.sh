#!/usr/bin/env bash
# Makes every picture of the README's gallery again, in docs/, from the snapshot mode with the
# command the README prints beside it. A picture named NAME-WxH.png whose command gives no --size
# is taken at W x H, stretched (--size WxH --stretch), as the pages table says. No settings file
# is read, so the pictures show the defaults whoever makes them.
#
#   scripts/gallery.sh                       builds the Linux program, writes docs/*.png
#   scripts/gallery.sh --check [--saver P]   writes nothing: fails unless every picture in docs/
#                                            is what the program P makes now, byte for byte but
#                                            for the snapshot's one race (below)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

check=0
saver=
while [ $# -gt 0 ]; do
  case $1 in
    --check) check=1 ;;
    --saver) saver=$2; shift ;;
    *) echo "usage: scripts/gallery.sh [--check] [--saver PROGRAM]" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$saver" ]; then
  if [ "$check" = 0 ]; then
    scripts/bootstrap.sh
    cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build/native -j "$(nproc)" --target kelvarrow-saver
  fi
  saver=$root/build/native/kelvarrow-saver
fi
[ -x "$saver" ] || { echo "no program at $saver: build it first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/settings" "$work/pictures"

# One line per picture: its file in docs/, a tab, the snapshot arguments. In a table row the
# command is the row's code cell beside its pictures, or the code cell under each picture in the
# next row.
awk -F'|' '
  function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
  function emit(picture, command,   args, size) {
    args = command
    if (args !~ /--size/ && match(picture, /-[0-9]+x[0-9]+\.png$/)) {
      size = substr(picture, RSTART + 1, RLENGTH - 5)
      args = "--size " size " --stretch " args
    }
    print picture "\t" args
  }
  !/^\|/ { delete pending; next }
  {
    delete row; delete code; rowcode = ""; pictures = 0
    for (i = 2; i < NF; ++i) {
      cell = trim($i)
      if (match(cell, /\]\(docs\/[^)]*\.png\)/)) { row[i] = substr(cell, RSTART + 2, RLENGTH - 3); ++pictures }
      else if (cell ~ /^`[^`]*`$/) { code[i] = substr(cell, 2, length(cell) - 2); rowcode = code[i] }
    }
    if (pictures > 0) {
      delete pending
      for (i in row) {
        if (rowcode != "") emit(row[i], rowcode)
        else pending[i] = row[i]
      }
    } else {
      for (i in pending) if (i in code) emit(pending[i], code[i])
      delete pending
    }
  }
' README.md | sort > "$work/list"

[ -s "$work/list" ] || { echo "no pictures found in README.md" >&2; exit 1; }
# Every README picture has a command, and every picture in docs/ is in the README.
grep -o 'docs/[^)]*\.png' README.md | sort -u > "$work/shown"
cut -f1 "$work/list" | sort -u > "$work/made"
failed=0
for picture in $(comm -23 "$work/shown" "$work/made"); do
  echo "README.md shows $picture without a command beside it or under it" >&2
  failed=1
done
for picture in $(ls docs/*.png | sort | comm -23 - "$work/shown"); do
  echo "$picture is not in README.md: remove it or show it" >&2
  failed=1
done

# The snapshot's one race: how many steps the director has taken when the picture is taken,
# against the keys' arrival, decides how far the balls have spun and bounced (and the attract
# scene's badge turned). It plays only in the pictures with moving balls: the attract scene, the
# quiz's length menu and the squad pages. Those are taken three times when made, and the picture
# made most often is kept; when checked, such a picture passes if it differs only inside one box
# of at most 160 x 160 of the 800 x 600 design (one ball's turn; scaled as the picture is), or
# if one of four takes more is the same bytes. Every other picture must be the same bytes.
racy() { [[ $(basename "$1") =~ ^(attract|quiz-menu|squad) ]]; }

export XDG_CONFIG_HOME=$work/settings
# take PICTURE OUT ARGS: the snapshot of PICTURE into OUT.
take() {
  local picture=$1 out=$2 args
  read -ra args <<< "$3"
  "$SAVER" --snapshot "$out" "${args[@]}" || { echo "the snapshot of $picture failed: $3" >&2; return 1; }
}
export SAVER=$saver
export -f take
while IFS=$'\t' read -r picture args; do
  printf '%s\0%s\0%s\0' "$picture" "$work/pictures/$(basename "$picture")" "$args"
done < "$work/list" | xargs -0 -n 3 -P "$(nproc)" bash -c 'take "$@"' take || failed=1

count=$(wc -l < "$work/list")
if [ "$check" = 0 ]; then
  [ "$failed" = 0 ] || exit 1
  while IFS=$'\t' read -r picture args; do
    made=$work/pictures/$(basename "$picture")
    if racy "$picture"; then
      take "$picture" "$made.2" "$args" && take "$picture" "$made.3" "$args" || exit 1
      md5sum "$made" "$made.2" "$made.3" | sort | uniq -c -w32 | sort -rn | head -n 1 | awk '{ print $3 }' |
        xargs -I{} cp {} "$picture"
    else
      cp "$made" "$picture"
    fi
  done < "$work/list"
  echo "made $count pictures in docs/"
  exit 0
fi

# within_ball MADE COMMITTED: whether the pictures differ only inside one ball's box.
within_ball() {
  local made=$1 committed=$2 box width height bw bh
  [ "$(identify -format '%wx%h' "$made")" = "$(identify -format '%wx%h' "$committed")" ] || return 1
  box=$(convert "$made" "$committed" -compose difference -composite -threshold 0 -format '%@' info: 2>/dev/null)
  read -r width height < <(identify -format '%w %h\n' "$made")
  read -r bw bh < <(echo "$box" | sed 's/^\([0-9]*\)x\([0-9]*\).*/\1 \2/')
  awk -v w="$width" -v h="$height" -v bw="$bw" -v bh="$bh" 'BEGIN {
    s = w / 800 < h / 600 ? w / 800 : h / 600
    exit !(bw <= 160 * s && bh <= 160 * s) }' || return 1
  echo "$committed: $box differs, where a ball turns" >&2
}
# as_made PICTURE MADE ARGS: whether the committed picture is what the program makes.
as_made() {
  local picture=$1 made=$2 args=$3 try
  cmp -s "$made" "$picture" && return 0
  racy "$picture" || return 1
  within_ball "$made" "$picture" && return 0
  for try in 1 2 3 4; do
    take "$picture" "$made" "$args" || return 1
    cmp -s "$made" "$picture" && { echo "$picture: the same at take $((try + 1))" >&2; return 0; }
  done
  return 1
}
while IFS=$'\t' read -r picture args; do
  made=$work/pictures/$(basename "$picture")
  [ -f "$made" ] || continue
  if [ ! -f "$picture" ]; then
    echo "$picture is missing" >&2
    failed=1
  elif ! as_made "$picture" "$made" "$args"; then
    echo "$picture is not what this build makes with: --snapshot OUT.png $args" >&2
    failed=1
  fi
done < "$work/list"
if [ "$failed" != 0 ]; then
  echo "The README's gallery is stale: run scripts/gallery.sh and commit docs/." >&2
  exit 1
fi
echo "ok: the $count pictures in docs/ are what this build makes"
