#!/usr/bin/env bash
# Builds and runs every test: once in a debug build, once under AddressSanitizer (with leak
# detection) and UndefinedBehaviorSanitizer, with a short run of each fuzz target between.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

# Half a minute per parser (scene files, pictures, scripts), before the sanitizer suite so
# that the suite's summary closes the run.
scripts/fuzz.sh 30

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" ctest --preset asan -j "$jobs"

