#!/usr/bin/env bash
# The main menu's striking clock, headless: a click on the clock strikes
# it (the hands turn, the chime rings, birds fly up from the roof), and
# after it the clock rests until it strikes again by itself half a minute
# later. Screens are compared with reference pictures.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

# The clock's face is a circle of radius 40 about 512, 270
# (assets/data/scripts/menu_clock.lua). 0.05 s a frame: the hands turn for
# 1 s, the chime rings at 1 s and the birds leave at 1.2 s.
CLOCK="512 270"; SKY="600 40"
cat >"$TMP/input.txt" <<INPUT
1 waitlog "screen shown: g_main_screen"
10 move $SKY
12 shot resting
14 click $CLOCK
16 waitlog "menu clock: strike"
17 move $SKY
26 shot turning
27 waitlog "menu clock: chime"
40 shot birds
INPUT
play_input 900
check_clean_run "ends at its frame limit"
check "the clock at rest, four o'clock" expect_shot "$SHOTS/resting.png" resting 2
check "the hands half way round" expect_shot "$SHOTS/turning.png" turning 2 0.002
check "birds over the roof after the chime" expect_shot "$SHOTS/birds.png" birds 2 0.002
check "the strike went back to rest" \
  test "$(grep -o 'menu clock: [a-z]*' "$LOG" | head -4 | tr '\n' ';')" = \
  "menu clock: rest;menu clock: strike;menu clock: chime;menu clock: rest;"
check "and the clock struck again by itself" \
  test "$(count "menu clock: chime")" -ge 2

if [ "$failures" -ne 0 ]; then
  echo "--- log"; cat "$LOG" || true
  echo "--- stderr"; cat "$TMP/stderr"
fi
check_summary
