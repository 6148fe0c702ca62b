#!/usr/bin/env bash
# The demo's menu played headless with scripted mouse input: button looks,
# clicks reaching the scripts once, the disabled Credits button, a hidden
# button that cannot be hit and comes back to its place, the way to the
# study and the options screen and back, the drawn cursor, and Quit through
# the exit handler. A test-only first script (tests/e2e/data/menu_probe.lua)
# adds the hiding and the control dumps.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
DATA_DIR="$REPO/tests/e2e/data"

# A copy of the assets with the test's configuration: the probe as first
# script, only the loading screen before the menu, and quick fades.
rm "$TMP/game/assets"
cp -r "$REPO/assets" "$TMP/game/assets"
cp "$DATA_DIR/menu_probe.lua" "$DATA_DIR/menu_splash.lua" "$TMP/game/"
sed -i -e 's|^path_to_first_lua_file=.*|path_to_first_lua_file=menu_probe.lua|' \
  -e 's|^lua_file=.*|lua_file=menu_splash.lua|' \
  -e 's|^fade_time=.*|fade_time=0.25|' \
  "$TMP/game/assets/system/all_user_initial_data/config.ini"

# The buttons' top-left corners (assets/data/scripts/screen_main.lua and the
# other screens); buttons are 192 x 48.
PLAY="80 320"; OPTIONS="80 390"; CREDITS="80 460"; QUIT="80 530"
STUDY_BACK="40 700"; OPTIONS_BACK="416 610"
at() {  # at "X Y" DX DY → the point DX, DY inside the button at X, Y
  local x="${1% *}" y="${1#* }"
  echo "$((x + $2)) $((y + $3))"
}

# 0.05 s a frame, 0.25 s fades: the loading screen takes frames 1-17, the
# menu fades in over frames 28-31 and a switch takes about 16 frames. The
# probe hides the Options button 1 s after the menu first appears (frame
# 54) and shows it again 1 s later (frame 75).
cat >"$TMP/input.txt" <<INPUT
38 move 600 120
40 shot menu
42 move $(at "$PLAY" 170 30)
45 shot menu_hover
47 click $(at "$CREDITS" 96 24)
58 shot hidden
60 click $(at "$OPTIONS" 96 24)
78 shot shown
80 click $(at "$OPTIONS" 96 24)
105 shot options
107 click $(at "$OPTIONS_BACK" 96 24)
128 shot back_on_menu
130 click $(at "$PLAY" 96 24)
152 shot study
155 click $(at "$STUDY_BACK" 96 24)
180 click $(at "$QUIT" 96 24)
185 shot still_running
190 click $(at "$QUIT" 96 24)
195 shot after_quit
INPUT
set +e
(cd "$TMP/game" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT=1000 \
  HGE_INPUT_SCRIPT="$TMP/input.txt" HGE_SHOT_PREFIX="$TMP/shots/" \
  timeout 120 ./game) >"$TMP/stdout" 2>"$TMP/stderr"
code=$?
set -e
USER_DIR="$TMP/data/Tamsel/The Clockmaker's House"
LOG="$USER_DIR/game.log"
SHOTS="$TMP/shots"

source "$(dirname "${BASH_SOURCE[0]}")/lib/check.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/pixels.sh"
count() { grep -c -- "$1" "$LOG" || true; }

check "the game exits with 0 (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"

# The looks, read 20 px into a button's face, clear of its caption.
BUTTONS="$REPO/assets/pictures/buttons.png"
NORMAL="$(pixel "$BUTTONS" 20 24)"; HOVER="$(pixel "$BUTTONS" 20 72)"
DISABLED="$(PIXEL_ALPHA=1 pixel "$BUTTONS" 20 168)"
look() {  # look SHOT "X Y" → the face pixel of the button at X, Y
  pixel "$SHOTS/$1.png" $(at "$2" 20 24)
}
seen="$(look menu "$PLAY")"
check "Play has its normal look ($seen)" near "$seen" "$NORMAL" 6
seen="$(look menu_hover "$PLAY")"
check "the mouse over Play gives it the hover look ($seen)" near "$seen" "$HOVER" 6
seen="$(look menu_hover "$OPTIONS")"
check "and leaves Options as it was ($seen)" near "$seen" "$NORMAL" 6
# The glove's palm, 15, 18 into the first frame; the hot spot is 10, 2.
HAND="$(pixel "$REPO/assets/pictures/cursor_hand.png" 15 18)"
read -r mx my <<<"$(at "$PLAY" 170 30)"
seen="$(pixel "$SHOTS/menu_hover.png" $((mx + 5)) $((my + 16)))"
check "the hand cursor is drawn at the mouse over a button ($seen)" \
  near "$seen" "$HAND" 8

# The disabled look is translucent, drawn over the evening sky.
sky="$(pixel "$REPO/assets/data/pictures/main_background.png" $(at "$CREDITS" 20 24))"
disabled="$(python3 -c 'import sys; f = list(map(int, sys.argv[1].split())); b = list(map(int, sys.argv[2].split())); print(*[round(f[i] * f[3] / 255 + b[i] * (1 - f[3] / 255)) for i in range(3)])' "$DISABLED" "$sky")"
seen="$(look menu "$CREDITS")"
check "Credits has the disabled look ($seen)" near "$seen" "$disabled" 6
check "a click on the disabled Credits calls nothing" test "$(count "menu: credits")" = 0

# The probe hid Options between the shots "hidden" and "shown".
background="$(pixel "$REPO/assets/data/pictures/main_background.png" $(at "$OPTIONS" 20 24))"
seen="$(look hidden "$OPTIONS")"
check "the hidden Options button is not drawn ($seen)" near "$seen" "$background" 6
check "it was parked 10000 px to the right" \
  grep -qx 'rect = {10080, 390, 192, 48}' "$LOG"
check "the click on its place while hidden reached nothing, the click after it came back did" \
  test "$(count "menu: options")" = 1
check "shown again, it is back in its place" \
  grep -q "^probe: options at 80 390 192 48" "$LOG"
seen="$(look shown "$OPTIONS")"
check "and drawn there, hovered again by the mouse that clicked there ($seen)" \
  near "$seen" "$HOVER" 6

# control_to_string of Play, as the probe logged it.
cat >"$TMP/play_dump.txt" <<'DUMP'
probe: control play
id = "play"
kind = "button"
rect = {80, 320, 192, 48}
parent = {0 ,0}
bStatic = 0
bEnabled = 1
bVisible = 1
color = ffffffff
param = 
MainScreen_OnPlay

interact_on_up = 1
interact_on_down = 0 
DUMP
sed -n '/^probe: control play$/,/^interact_on_down/p' "$LOG" >"$TMP/play_seen.txt"
check "control_to_string describes Play" cmp -s "$TMP/play_dump.txt" "$TMP/play_seen.txt"

check "one click on Play calls its function once" test "$(count "menu: play")" = 1
order="$(grep -o 'screen shown: g_[a-z_]*' "$LOG" | sed 's/screen shown: //' | tr '\n' ' ')"
check "Options, Back, Play, Back lead through the screens ($order)" \
  test "$order" = "g_main_screen g_options_screen g_main_screen g_study_screen g_main_screen "
seen="$(pixel "$SHOTS/options.png" 512 134)"
check "the options screen shows its board ($seen)" \
  near "$seen" "$(pixel "$REPO/assets/pictures/plaque.png" 180 20)" 40
seen="$(look options "$OPTIONS_BACK")"
check "and its Back button ($seen)" near "$seen" "$NORMAL" 6
seen="$(look back_on_menu "$OPTIONS")"
check "back on the menu, Options no longer looks hovered ($seen)" near "$seen" "$NORMAL" 6
seen="$(look study "$STUDY_BACK")"
check "the study shows its Back button ($seen)" near "$seen" "$NORMAL" 6

# Quit asks the exit handler: the probe keeps the game running once, then
# lets it close.
check "each click on Quit asks the exit handler" \
  test "$(grep -o 'probe: exit handler [a-z]*' "$LOG" | tr '\n' ' ')" = \
  "probe: exit handler true probe: exit handler false "
check "the game kept running when the handler took over" test -f "$SHOTS/still_running.png"
check "and ended when it let the window close" test ! -e "$SHOTS/after_quit.png"
check "after saving the player's progress" \
  test "$(grep -A1 'probe: exit handler false' "$LOG" | tail -1)" = "probe: SaveUserData "
SAVE="$(dirname "$LOG")/save.tbl"
check "which is in the player's folder" test -s "$SAVE"
check "and holds the player's data" grep -qF '["game_mode"] = "adventures"' "$SAVE"

if [ "$failures" -ne 0 ]; then
  echo "--- log"; cat "$LOG" || true
  echo "--- stderr"; cat "$TMP/stderr"
fi
check_summary
