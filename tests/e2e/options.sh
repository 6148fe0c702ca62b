#!/usr/bin/env bash
# The demo's options screen played headless with scripted drags and clicks:
# the music, sound and voice sliders change the mixer's volumes and keep
# them in the player's config.ini, the full-screen check box toggles the
# window-mode setting, and a second start shows the kept settings.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

# The Options button of the menu (top-left corner 80, 390; 192 x 48); the
# sliders of assets/data/scripts/screen_options.lua: 280 x 32 with their
# left edges at x = 440, a 12-pixel margin at each end, so that the value
# is (x - 452) / 256; the check box 40 x 40 at (680, 452).
OPTIONS="176 414"
MUSIC_Y=236; SOUND_Y=316; VOICE_Y=396
slider_x() { echo $((452 + 256 * $1 / 100)); }  # the x of a value in percent
CHECK="700 472"

# 0.05 s a frame, 0.25 s fades: a screen is fully shown 10 frames after its
# "screen shown" line. The mouse rests on the bare wall for the pictures.
cat >"$TMP/input1.txt" <<INPUT
1 waitlog "screen shown: g_main_screen"
12 click $OPTIONS
14 waitlog "screen shown: g_options_screen"
14 move 900 700
24 shot options_start
# Music: from 75 % down to 25 %, dragged along the groove.
26 down $(slider_x 75) $MUSIC_Y
28 move $(slider_x 60) $MUSIC_Y
30 move $(slider_x 25) $MUSIC_Y
32 up $(slider_x 25) $MUSIC_Y
# Sound: a press at 50 %, dragged past the right end: 100 %.
34 down $(slider_x 50) $SOUND_Y
36 move 715 $SOUND_Y
38 up 715 $SOUND_Y
# Voice: dragged past the left end: 0 %.
40 down $(slider_x 40) $VOICE_Y
42 move 444 $VOICE_Y
44 up 444 $VOICE_Y
46 click $CHECK
48 move 900 700
50 shot options_set
52 click 512 634
54 waitlog "screen shown: g_main_screen"
64 click 176 554
66 waitlog "dialog shown: confirm_quit"
67 click 404 423
INPUT
# Back, Quit and Yes save the player's data, so the next start keeps
# config.ini (a folder without a save gets a fresh one). The second start
# opens the options again.
head -4 "$TMP/input1.txt" >"$TMP/input2.txt"
echo "24 shot options_kept" >>"$TMP/input2.txt"

run_game() {  # run_game INPUT PREFIX
  (cd "$TMP/game" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT=400 \
    HGE_INPUT_SCRIPT="$1" HGE_SHOT_PREFIX="$TMP/shots/$2" \
    timeout 120 ./game) >>"$TMP/stdout" 2>>"$TMP/stderr"
}
mkdir -p "$TMP/shots"
set +e
run_game "$TMP/input1.txt" first_
code1=$?
cp "$LOG" "$TMP/first.log"
run_game "$TMP/input2.txt" second_
code2=$?
set -e
CONFIG="$USER_DIR/config.ini"

setting() { sed -n "s/^$1=//p" "$CONFIG" | tr -d '\r'; }

check "both runs exit with 0 (codes $code1, $code2)" test "$code1$code2" = 00
check "no fatal error" test ! -s "$TMP/stderr"

# The mixer's volumes after each release, as the screen read them back
# from the engine.
FIRST="$TMP/first.log"
check "the music slider set the stream volume to 25" \
  grep -q "^options: music volume 25 (mixer 25)" "$FIRST"
check "the sound slider, dragged past its end, set the effect volume to 100" \
  grep -q "^options: sound volume 100 (mixer 100)" "$FIRST"
check "the voice slider, dragged past its start, set the voices to 0" \
  grep -q "^options: voice volume 0 *$" "$FIRST"
check "one click on the check box asked for full screen" \
  test "$(grep -c "^options: full screen true" "$FIRST")" = 1

# Text edges on the board: 2 per channel.
check "the options screen shows the volumes of config.ini, windowed" \
  expect_shot "$SHOTS/first_options_start.png" options_start 2
check "the knobs stand at 25 %, 100 % and 0 %, the box is checked" \
  expect_shot "$SHOTS/first_options_set.png" options_set 2

check "config.ini keeps the music volume" test "$(setting stream_volume)" = 25
check "config.ini keeps the effect volume" test "$(setting effect_volume)" = 100
check "config.ini keeps the voice volume" test "$(setting voice_volume)" = 0
check "config.ini keeps the window mode" test "$(setting full_screen)" = true
check "the next start shows the kept settings" \
  expect_shot "$SHOTS/second_options_kept.png" options_set 2

if [ "$failures" -ne 0 ]; then
  echo "--- log"; cat "$LOG" || true
  echo "--- config.ini"; cat "$CONFIG" || true
  echo "--- stderr"; cat "$TMP/stderr"
fi
check_summary
