#!/usr/bin/env bash
# Sound played by the demo's scripts really reaches the audio output: the
# game runs headless with SDL's disk audio driver, the main menu starts its
# music and its Play button plays the door effect on the way to the study;
# the written samples must not be silent.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh" "${1:-build}"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$TMP/out.raw"

# 0.05 s a frame: the main menu is fully shown 30 frames after it logs
# "screen shown"; a click on Play (top-left corner 80, 320) opens the study.
printf '1 waitlog "screen shown: g_main_screen"\n31 click 176 344\n' \
  >"$TMP/input.txt"
set +e
(cd "$TMP/game" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT=340 \
  HGE_INPUT_SCRIPT="$TMP/input.txt" timeout 120 ./game) >"$TMP/stdout" 2>"$TMP/stderr"
code=$?
set -e

check "game exits with 0" test "$code" -eq 0
check "main menu shown" grep -q "screen shown: g_main_screen" "$LOG"
check "music and effect found" bash -c "! grep -qi \"can't play\|not found\" \"\$0\"" "$LOG"
check "audio output written" test -s "$TMP/out.raw"
# Count the non-zero bytes of the raw output: silence is all zeros.
loud=$(python3 -c 'import sys; d=open(sys.argv[1],"rb").read(); print(sum(1 for b in d if b))' "$TMP/out.raw" 2>/dev/null || echo 0)
check "audio output is not silent ($loud non-zero bytes)" test "$loud" -gt 10000

if [ "$failures" -ne 0 ]; then
  echo "--- log"; cat "$LOG" || true
  echo "--- stderr"; cat "$TMP/stderr"
  exit 1
fi
