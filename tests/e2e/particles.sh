#!/usr/bin/env bash
# The demo's particle effects played headless: sparks thrown by a press on
# a menu button (a free-running effect), the dust drifting for ever in the
# study's window light (an entity's looping effect) and the glow trail that
# follows the mouse over the study's clock and goes when the mouse leaves.
# Particles are deterministic: the automation mode seeds the engine's random
# numbers, from which every effect takes its own seed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"

# A copy of the assets with only the loading screen before the menu and
# quick fades (the menu test's splash table).
use_quick_menu_assets

# 0.05 s a frame, 0.25 s fades. Play's top-left corner is (80, 320); the
# clock of the study spans (660, 60) to (860, 680). Each screen logs
# "screen shown" as its fade-in starts and is fully shown 10 frames later.
# The press on Play throws the sparks; they fly while the button is held,
# and the release opens the episode selector, whose study card (middle at
# 232, 360) opens the study.
cat >"$TMP/input.txt" <<INPUT
1 waitlog "screen shown: g_main_screen"
10 move 176 344
12 down 176 344
16 shot sparks
18 up 176 344
19 waitlog "screen shown: g_selector_screen"
39 click 232 360
41 waitlog "screen shown: g_study_screen"
41 move 950 420
50 shot dust
52 move 700 120
53 move 720 180
54 move 740 240
55 move 760 300
56 move 780 360
57 move 800 420
58 shot glow_trail
60 move 950 420
62 shot glow_gone
64 quit
65 waitlog "dialog shown: confirm_quit"
66 click 404 423
INPUT
play_input

check "the game exits with 0 (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"
check "every particle file loaded (no broken one logged)" \
  test "$(grep -c 'particle file\|particle picture\|particle texture' "$LOG" || true)" = 0
check "the study was reached" grep -q "screen shown: g_study_screen" "$LOG"

# Additive sparks and blended glows: a channel may differ by 2 where many
# particles overlap (rounding of the blends), on at most 0.2 % of the
# pixels.
check "the press on Play throws sparks around the mouse" \
  expect_shot "$SHOTS/sparks.png" sparks 2 0.002
check "dust motes drift in the window's light, and no sparks are left" \
  expect_shot "$SHOTS/dust.png" dust 2 0.002
check "a glow trail follows the mouse down the clock" \
  expect_shot "$SHOTS/glow_trail.png" glow_trail 2 0.002
check "the glow goes when the mouse leaves the clock" \
  expect_shot "$SHOTS/glow_gone.png" glow_gone 2 0.002

if [ "$failures" -ne 0 ]; then
  echo "--- log"; cat "$LOG" || true
  echo "--- stderr"; cat "$TMP/stderr"
fi
check_summary
