#!/usr/bin/env bash
# The demo's screen flow, headless with a fixed frame time: the splash
# pictures fade in, the loading screen's bar grows in sixteenths, the main
# menu follows, its Play button leads to the study, and the study's Back
# button comes back through the previous-screen stack.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh" "${1:-build}"

# 0.05 s a frame. Splash pictures: 0.5 s in, 1 s shown, 0.5 s out, one
# frame to finish (frames 1-41 and 42-82); the 4 s intro video takes frames
# 83-162; the loading item takes frames 163-179 (resources, then one static
# group a frame); the switch starts at frame 180. The menu logs "screen
# shown" as its 1 s fade-in starts; 30 frames later it is fully shown. Play
# (top-left corner 80, 320) opens the study, fully shown 30 frames after
# its line, with the projector's film playing; its Back button (40, 700)
# returns. After each wait the mouse moves aside, so that the cursor's idle
# replay does not depend on how long loading took.
cat >"$TMP/input.txt" <<'INPUT'
5 shot studio_half
20 shot studio_full
171 shot loading_8
172 waitlog "screen shown: g_main_screen"
172 move 900 700
202 shot main_menu
205 enter_study
207 waitlog "screen shown: g_study_screen"
207 move 900 100
237 shot study
240 click 136 724
INPUT
play_input 600

check "the game ran to its frame limit (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"

# The splash pictures and the loading bar: the picture fading in (blended,
# within 2 per channel), at full opacity, and the bar at eight sixteenths.
check "the studio picture half way through its fade-in" \
  expect_shot "$SHOTS/studio_half.png" studio_half 2
check "the studio picture at full opacity" \
  expect_shot "$SHOTS/studio_full.png" studio_full
check "the loading bar after eight groups" \
  expect_shot "$SHOTS/loading_8.png" loading_8
# Each screen with its background picture, buttons and the cursor.
check "the main menu" expect_shot "$SHOTS/main_menu.png" main_menu
# The minute hand follows the ticking sound in real time: its few pixels
# (under 0.4 % of the screen) may differ from run to run.
check "the study" expect_shot "$SHOTS/study.png" study 0 0.004

order="$(grep -o 'screen [a-z]*: g_[a-z_]*' "$LOG" | tr '\n' ';')"
check "main menu, study, and back through the previous-screen stack ($order)" \
  test "$order" = "screen shown: g_main_screen;screen left: g_main_screen;screen shown: g_selector_screen;screen shown: g_loading_screen;screen shown: g_study_screen;screen shown: g_main_screen;"

check_summary
