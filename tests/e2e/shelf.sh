#!/usr/bin/env bash
# The study's shelf of trinkets, played headless: the trinket under the
# mouse lifts and comes to the front, and sinks back when the mouse moves
# on to another trinket or away (an entity holder that reports which of
# its entities the mouse is over).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

# 0.05 s a frame, 0.25 s fades. Play is at (80, 320), 192 x 48; on the
# shelf (assets/data/scripts/screen_study.lua) the watch stands at x = 185,
# the hourglass at x = 390, both on the plank at y = 440. A lift of 14
# pixels at 120 pixels a second takes three frames.
cat >"$TMP/input.txt" <<INPUT
1 waitlog "screen shown: g_main_screen"
1 move 600 120
16 enter_study
18 waitlog "screen shown: g_study_screen"
18 move 600 120
28 move 185 420
38 shot watch_lifted
40 move 390 410
50 shot hourglass_lifted
52 move 600 740
62 shot all_down
INPUT
play_input 300

check "the game exits with 0 (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"
order="$(grep -o 'study: trinket [a-z]* [a-z]*\( down\)\?' "$LOG" | tr '\n' ',')"
check "watch up, watch down, hourglass up, hourglass down ($order)" \
  test "$order" = "study: trinket watch lifted,study: trinket watch set down,study: trinket hourglass lifted,study: trinket hourglass set down,"

# As in the other study pictures, 2 per channel for blending; the minute
# hand follows the sound's real-time clock (under 0.4 % of the screen).
check "the watch stands lifted above the plank" \
  expect_shot "$SHOTS/watch_lifted.png" watch_lifted 2 0.004
check "the hourglass lifted, the watch back on the plank" \
  expect_shot "$SHOTS/hourglass_lifted.png" hourglass_lifted 2 0.004
check "with the mouse away all trinkets stand on the plank" \
  expect_shot "$SHOTS/all_down.png" all_down 2 0.004

if [ "$failures" -ne 0 ]; then
  echo "--- log"; cat "$LOG" || true
  echo "--- stderr"; cat "$TMP/stderr"
fi
check_summary
