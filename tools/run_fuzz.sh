#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz/ as libFuzzer programs (clang,
# address + undefined sanitizers) in build-fuzz/ and runs each for a while.
#
#   tools/run_fuzz.sh [SECONDS_EACH [HARNESS...]]
#
# SECONDS_EACH defaults to 20 (the short run of the test command); longer
# runs (600 or more each) find more. Every harness starts from its seeds
# (tests/fuzz/seeds.txt), the inputs of past finds
# (tests/fuzz/regressions/<harness>/) and the corpus of earlier runs
# (build-fuzz/corpus/<harness>/). A crash, leak-free sanitizer report,
# time-out or broken promise stops that harness and fails the script; the
# input is saved as build-fuzz/crashes/<harness>/crash-*. Copy it into
# tests/fuzz/regressions/<harness>/ with the fix, so the replay tests keep
# it. FUZZ_SEED fixes libFuzzer's random seed (the test command uses 1, so
# that a clean checkout replays the same inputs); unset, every run differs.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-20}"
shift || true
JOBS="${JOBS:-$(nproc)}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug \
  -DENGINE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$JOBS"

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for src in tests/fuzz/*.cpp; do harnesses+=("$(basename "$src" .cpp)"); done
fi

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failed=()
for name in "${harnesses[@]}"; do
  corpus="build-fuzz/corpus/$name"
  crashes="build-fuzz/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  seeds=()
  line="$(grep -E "^$name( |$)" tests/fuzz/seeds.txt || true)"
  for pattern in ${line#"$name"}; do
    for file in $pattern; do [ -f "$file" ] && seeds+=("$file"); done
  done
  [ -d "tests/fuzz/regressions/$name" ] && seeds+=("tests/fuzz/regressions/$name")
  for seed in "${seeds[@]}"; do cp -r "$seed" "$corpus/" 2>/dev/null || true; done
  echo "== $name: $SECONDS_EACH s"
  if ! "build-fuzz/fuzz_$name" -max_total_time="$SECONDS_EACH" -timeout=10 \
      -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      -seed="${FUZZ_SEED:-0}" \
      -artifact_prefix="$crashes/" "$corpus" >"build-fuzz/$name.log" 2>&1; then
    tail -40 "build-fuzz/$name.log"
    failed+=("$name")
  else
    grep -E "^stat::number_of_executed_units|^Done" "build-fuzz/$name.log" || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found problems in: ${failed[*]} (inputs under build-fuzz/crashes/)"
  exit 1
fi
echo "fuzzing: no problem found in ${#harnesses[@]} harnesses"
