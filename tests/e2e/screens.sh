#!/usr/bin/env bash
# The demo's screen flow, headless with a fixed frame time: the splash
# pictures fade in, the loading screen's bar grows in sixteenths, the main
# menu follows, its Play button leads to the study, and the study's Back
# button comes back through the previous-screen stack.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh" "${1:-build}"

# 0.05 s a frame. Splash pictures: 0.5 s in, 1 s shown, 0.5 s out, one
# frame to finish (frames 1-41 and 42-82); the loading item takes frames
# 83-99 (resources, then one static group a frame); the switch starts at
# frame 100. The main menu is fully shown by frame 160; Play (top-left
# corner 80, 320) opens the study, fully shown by 230, whose Back button
# (40, 700) returns.
cat >"$TMP/input.txt" <<'INPUT'
5 shot studio_half
20 shot studio_full
91 shot loading_8
160 shot main_menu
165 click 176 344
230 shot study
235 click 136 724
INPUT
set +e
(cd "$TMP/game" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT=420 \
  HGE_INPUT_SCRIPT="$TMP/input.txt" HGE_SHOT_PREFIX="$TMP/shots/" \
  timeout 120 ./game) >"$TMP/stdout" 2>"$TMP/stderr"
code=$?
set -e
LOG="$TMP/data/Tamsel/The Clockmaker's House/game.log"

source "$(dirname "${BASH_SOURCE[0]}")/lib/check.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/pixels.sh"

check "the game ran to its frame limit (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"

SHOTS="$TMP/shots"
PICTURE="$REPO/assets/data/pictures/splash_studio.png"
# The gear, brass on teal.
full="$(pixel "$SHOTS/studio_full.png" 430 320)"
check "the studio picture is at full opacity after its fade-in ($full)" \
  near "$full" "$(pixel "$PICTURE" 430 320)" 6
half="$(pixel "$SHOTS/studio_half.png" 430 320)"
halved="$(echo "$full" | awk '{printf "%d %d %d", $1/2, $2/2, $3/2}')"
check "half way through the fade-in it is half as bright ($half)" \
  near "$half" "$halved" 8

# Eight groups loaded: the bar covers (320, 630) to (512, 676).
bar="$SHOTS/loading_8.png"
check "the bar is drawn from its left end" test "$(red "$bar" 330 653)" -gt 180
check "the bar reaches half way" test "$(red "$bar" 505 653)" -gt 180
check "the bar stops at eight sixteenths" test "$(red "$bar" 520 653)" -lt 90
check "the frame's far end is still empty" test "$(red "$bar" 690 653)" -lt 90

# Each screen draws its background picture.
for screen in main_menu:main_background study:study_background; do
  shot="$SHOTS/${screen%%:*}.png"
  picture="$REPO/assets/data/pictures/${screen#*:}.png"
  seen="$(pixel "$shot" 512 300)"
  check "${screen%%:*} shows ${screen#*:} ($seen)" \
    near "$seen" "$(pixel "$picture" 512 300)" 6
done

order="$(grep -o 'screen [a-z]*: g_[a-z_]*' "$LOG" | tr '\n' ';')"
check "main menu, study, and back through the previous-screen stack ($order)" \
  test "$order" = "screen shown: g_main_screen;screen left: g_main_screen;screen shown: g_study_screen;screen shown: g_main_screen;"

check_summary
