#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer) and runs each for a bounded time
# from its seeds. A crash stops the script with the failing input saved in the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
seconds=${FUZZ_SECONDS:-30}
build=${FUZZ_BUILD:-build/fuzz}
tool=${KELVARROW_ASSET_TOOL:-$root/build/native/tools/kelvarrow-assets}

if [ ! -x "$tool" ]; then
  cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/native -j "$jobs" --target kelvarrow-assets
fi

cmake -S fuzz -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARROW_ASSET_TOOL="$tool" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_flic fuzz_bitmaps

for target in flic bitmaps; do
  echo "== fuzzing the ${target} code for ${seconds} s"
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$build/crashes"
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/${target}-" "$corpus" "fuzz/seeds/$target"
done
