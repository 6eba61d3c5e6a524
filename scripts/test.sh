#!/usr/bin/env bash
# Builds everything and runs every test: the Linux program, the unit tests (also under
# AddressSanitizer and UndefinedBehaviorSanitizer), the benchmarks' build, the Windows program
# cross-compiled with MinGW-w64, the end-to-end tests of both programs on a virtual display, the
# Debian package installed and run, the package and Kelvarrow.scr built a second time elsewhere to
# the same bytes, and a short fuzzing run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
# stage NAME: announces a stage with the seconds spent so far, so a slow stage shows in the log.
stage() { echo "== $1 (at ${SECONDS} s)"; }

scripts/bootstrap.sh

stage "native build"
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVARROW_SCR="$root/build/win32/Kelvarrow.scr" >/dev/null
cmake --build build/native -j "$jobs"

stage "Windows cross build"
cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DKELVARROW_ASSET_TOOL="$root/build/native/tools/kelvarrow-assets" >/dev/null
cmake --build build/win32 -j "$jobs"

stage "sanitizer build"
# Debug with its asserts, at -O1: at -O0 the painting tests and the soak ran for half an hour.
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DKELVARROW_SANITIZE=ON \
  -DKELVARROW_ASSET_TOOL="$root/build/native/tools/kelvarrow-assets" >/dev/null
cmake --build build/asan -j "$jobs" --target kelvarrow_tests

stage "unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# The soak keeps its virtual day in the plain build below; here six hours of it, every scene many
# times over, which the sanitizers would otherwise stretch to a quarter of an hour.
(cd build/asan && KELVARROW_SOAK_HOURS=6 ctest -L unit --output-on-failure -j "$jobs")

stage "the saver's threaded runtime under ThreadSanitizer"
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARROW_THREAD_SANITIZE=ON \
  -DKELVARROW_ASSET_TOOL="$root/build/native/tools/kelvarrow-assets" >/dev/null
cmake --build build/tsan -j "$jobs" --target kelvarrow_tests
(cd build/tsan && TSAN_OPTIONS=halt_on_error=1 ctest -L unit -R '^(SaverRuntime|MessageFilter|Switches|Password|HeadlessDC|QuizPacing)\.' \
  --output-on-failure -j "$jobs")

stage "all tests"
(cd build/native && ctest --output-on-failure -j "$jobs")

stage "Debian package: built, checked, installed, run and removed"
deb=$(scripts/package.sh | tail -n 1)
tests/e2e/linux/package_test.sh "$deb"

stage "the package and Kelvarrow.scr built again elsewhere give the same bytes"
tests/e2e/release/reproducible.sh "$deb" build/win32/Kelvarrow.scr

stage "fuzzing"
bash scripts/fuzz.sh
echo "All tests passed in ${SECONDS} s."
