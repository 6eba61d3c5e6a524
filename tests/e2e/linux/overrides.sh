#!/usr/bin/env bash
# Options on the command line override the settings file for the run: a snapshot with
# --balls 0 --no-stretch over a file with ten balls and stretch is the picture of a file with no
# balls and no stretch, and not the picture of the file alone. "The picture" within a few per cent
# of its pixels: the badge's turn at a given virtual time can differ by a step from run to run.
# Usage: overrides.sh <saver> <pictures folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
saver=$1 pictures=$2
mkdir -p "$pictures"
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT

settings() {
  mkdir -p "$config/$1/kelvarrow"
  printf '[KELVR SCREEN SAVER]\nStretch=%s\nBalls=%s\n' "$2" "$3" >"$config/$1/kelvarrow/KELVRSS.INI"
}
snapshot() {
  local home=$1 out=$2
  shift 2
  XDG_CONFIG_HOME="$config/$home" "$saver" --snapshot "$out" --size 1024x768 --time 4000 "$@" ||
    fail "snapshot $out failed"
}
settings busy 1 10
settings plain 0 0
snapshot busy "$pictures/overridden.png" --balls 0 --no-stretch
snapshot plain "$pictures/plain.png"
snapshot busy "$pictures/busy.png"

differing() { compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
above 50000 "$(differing "$pictures/overridden.png" "$pictures/plain.png")" "the options did not replace the file's values"
above "$(differing "$pictures/overridden.png" "$pictures/busy.png")" 200000 "the options changed nothing"
# Not stretched: the 800 x 600 picture in the middle of 1024 x 768, black around it.
above 0.002 "$(mean_of "$pictures/overridden.png" 100x768+0+0)" "the picture reaches the left edge"
above "$(mean_of "$pictures/busy.png" 100x768+0+0)" 0.01 "the stretched picture leaves the left edge black"
echo "ok: options over the file"
