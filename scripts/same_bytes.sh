#!/usr/bin/env bash
# Fails unless the two files are the same to the byte; when they differ, diffoscope's account of
# where (its first 60 lines) goes to standard error.
# Usage: same_bytes.sh FILE OTHER
set -u
cmp -s "$1" "$2" && exit 0
echo "FAIL: $(basename "$1") differs between two builds of one tree ($1, $2):" >&2
diffoscope --no-progress --text - "$1" "$2" 2>&1 | head -n 60 >&2
exit 1
