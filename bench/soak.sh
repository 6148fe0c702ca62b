#!/usr/bin/env bash
# Soak: plays the demo headless with random mouse input for a while and
# prints the game's resident memory over time, its growth after warm-up
# (target: under 5 %) and every warning or error line of the log.
#
#   bench/soak.sh [BUILD_FOLDER [SECONDS [SEED]]]
#
# SECONDS defaults to 180; a 30-minute soak is `bench/soak.sh build 1800`.
# The input is random but repeatable: the same SEED plays the same clicks.
# Clicks never land on the menu's Quit button, so the game runs until the
# soak ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
# The throw-away game folder, data home and headless drivers of the
# end-to-end tests.
source tests/e2e/lib/demo_game.sh "${1:-build}"
SECONDS_TO_RUN="${2:-180}"
SEED="${3:-1}"
GAME_PID=""
trap 'if [ -n "$GAME_PID" ]; then kill -KILL "$GAME_PID" 2>/dev/null || true; fi; rm -rf "$TMP"' EXIT

# A move every 5 frames and a click every 20 for two million frames (far
# more than any soak plays), anywhere but on Quit (80..300, 530..590).
awk -v seed="$SEED" 'BEGIN {
  srand(seed)
  for (frame = 40; frame < 2000000; frame += 5) {
    x = int(rand() * 1024); y = int(rand() * 768)
    if (x >= 60 && x <= 320 && y >= 520 && y <= 600) y = 300
    print frame, (frame % 20 == 0 ? "click" : "move"), x, y
  }
}' >"$TMP/input.txt"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }

(cd "$TMP/game" && HGE_FIXED_DELTA=0.016 HGE_INPUT_SCRIPT="$TMP/input.txt" \
  exec ./game) >"$TMP/stdout" 2>"$TMP/stderr" &
GAME_PID=$!

echo "soak: ${SECONDS_TO_RUN} s of random input (seed $SEED)"
echo "seconds  rss_kb"
# Screens and their pictures load during the first half minute or so.
warm_up=$((SECONDS_TO_RUN / 5 > 30 ? SECONDS_TO_RUN / 5 : 30))
baseline=0
last=0
step=$((SECONDS_TO_RUN / 12 > 0 ? SECONDS_TO_RUN / 12 : 1))
elapsed=0
while [ "$elapsed" -lt "$SECONDS_TO_RUN" ]; do
  sleep "$step"
  elapsed=$((elapsed + step))
  if ! kill -0 "$GAME_PID" 2>/dev/null; then
    echo "the game ended by itself after about $elapsed s"
    break
  fi
  last="$(rss_kb "$GAME_PID")"
  [ "$baseline" = 0 ] && [ "$elapsed" -ge "$warm_up" ] && baseline="$last"
  printf '%7d  %s\n' "$elapsed" "$last"
done
kill -KILL "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

if [ "$baseline" -gt 0 ]; then
  awk -v a="$baseline" -v b="$last" \
    'BEGIN { printf "rss growth after warm-up: %.1f %% (%d kB to %d kB; target under 5 %%)\n", (b - a) * 100 / a, a, b }'
fi
echo "screens shown: $(grep -ac "screen shown" "$LOG" || true)"
echo "log lines that warn or fail:"
grep -aiE "warning|error|can't|exception" "$LOG" | sort | uniq -c | sort -rn | head -20 || true
if [ -s "$TMP/stderr" ]; then
  echo "stderr:"
  head -20 "$TMP/stderr"
fi
