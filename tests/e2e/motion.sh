#!/usr/bin/env bash
# Motion in the demo, played headless: the main menu's buttons slide in
# when it appears and out when the player leaves for the study; in the
# study the pendulum swings about its pivot, the moth flies its curved
# round, the minute hand follows the ticking sound, and a click on the
# clock calls the cuckoo out and back in (an extended animation switched by
# an event).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"

# A copy of the assets with only the loading screen before the menu and
# quick fades.
use_quick_menu_assets

# 0.05 s a frame, 0.25 s fades. Frames count from each waitlog's line, which
# a screen logs as its fade-in starts; the buttons start sliding when the
# fade-in has ended, some six frames later. The mouse waits in the sky.
cat >"$TMP/input.txt" <<INPUT
1 waitlog "screen shown: g_main_screen"
1 move 600 120
8 shot menu_entering
16 shot menu
18 click 176 344
21 shot menu_leaving
22 waitlog "screen shown: g_selector_screen"
32 click 232 360
34 waitlog "screen shown: g_study_screen"
34 move 600 120
44 shot study
64 shot study_later
66 click 760 200
77 shot cuckoo_out
101 shot cuckoo_in
103 click 136 724
105 waitlog "screen shown: g_main_screen"
INPUT
play_input

check "the game exits with 0 (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"
check "no transform was refused" test "$(count "transform of")" = 0
check "the input script ran to its end" test "$(count "still waiting")" = 0

# Shots compare with 2 per channel for text edges and blending. The minute
# hand follows the sound's own clock, which runs in real time while the
# game's frames do not: its few pixels (under 0.4 % of the screen) may differ.
check "the menu's buttons slide in one after another" \
  expect_shot "$SHOTS/menu_entering.png" menu_entering 2
check "and stand in their column" expect_shot "$SHOTS/menu.png" menu 2
check "leaving, they slide out to the left" \
  expect_shot "$SHOTS/menu_leaving.png" menu_leaving 2
check "the study: pendulum, moth, hand and the cuckoo's shut door" \
  expect_shot "$SHOTS/study.png" study 2 0.004
check "a second later the pendulum and the moth have moved" \
  expect_shot "$SHOTS/study_later.png" study_later 2 0.004
check "a click on the clock calls the cuckoo out" \
  expect_shot "$SHOTS/cuckoo_out.png" cuckoo_out 2 0.004
check "and it goes back in" expect_shot "$SHOTS/cuckoo_in.png" cuckoo_in 2 0.004

check "the click reached the clock once" test "$(count "study: cuckoo called")" = 1
check "the call sequence ended once and chose the idle one" \
  test "$(count "study: cuckoo back in")" = 1
order="$(grep -o 'screen shown: g_[a-z_]*' "$LOG" | sed 's/screen shown: //' | tr '\n' ' ')"
check "menu, study and back ($order)" \
  test "$order" = "g_main_screen g_selector_screen g_loading_screen g_study_screen g_main_screen "

if [ "$failures" -ne 0 ]; then
  echo "--- log"; cat "$LOG" || true
  echo "--- stderr"; cat "$TMP/stderr"
fi
check_summary
