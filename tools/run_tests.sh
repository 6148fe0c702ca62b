#!/usr/bin/env bash
# Builds everything and runs every test: first the normal build, then the
# address + undefined sanitizer build, then a short run of every fuzz
# harness. Headless: no display or sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$JOBS"
(cd build && ctest --output-on-failure -j"$JOBS")

if [ "${SKIP_SANITIZE:-0}" != "1" ]; then
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DENGINE_SANITIZE=ON >/dev/null
  cmake --build build-sanitize -j"$JOBS"
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  (cd build-sanitize && ctest --output-on-failure -j"$JOBS")
fi

# A short fuzzing run of every harness (tools/run_fuzz.sh documents longer
# ones).
if [ "${SKIP_FUZZ:-0}" != "1" ]; then
  FUZZ_SEED="${FUZZ_SEED:-1}" bash tools/run_fuzz.sh "${FUZZ_SECONDS:-20}"
fi
