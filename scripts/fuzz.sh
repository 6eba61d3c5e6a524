#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer) and runs each for a bounded time
# from its seeds: 15 s each by default (the test command), an hour each with --long, or
# FUZZ_SECONDS each. A crash stops the script with the failing input saved in the build folder.
#   scripts/fuzz.sh [--long] [TARGET...]   TARGET: flic bitmaps ini cmdline quiz squad records checks
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
seconds=${FUZZ_SECONDS:-15}
if [ "${1:-}" = "--long" ]; then
  seconds=${FUZZ_SECONDS:-3600}
  shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(flic bitmaps ini cmdline quiz squad records checks)
build=${FUZZ_BUILD:-build/fuzz}
tool=${KELVARROW_ASSET_TOOL:-$root/build/native/tools/kelvarrow-assets}

if [ ! -x "$tool" ]; then
  cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/native -j "$jobs" --target kelvarrow-assets
fi

cmake -S fuzz -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARROW_ASSET_TOOL="$tool" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

for target in "${targets[@]}"; do
  echo "== fuzzing the ${target} code for ${seconds} s"
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$build/crashes"
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/${target}-" "$corpus" "fuzz/seeds/$target"
done
