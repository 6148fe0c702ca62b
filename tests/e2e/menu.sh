#!/usr/bin/env bash
# The demo's menu played headless with scripted mouse input: button looks,
# clicks reaching the scripts once, a hidden
# button that cannot be hit and comes back to its place, the way to the
# study and the options screen and back, the drawn cursor, and Quit through
# the exit handler. A test-only first script (tests/e2e/data/menu_probe.lua)
# adds the hiding and the control dumps.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
DATA_DIR="$REPO/tests/e2e/data"

# A copy of the assets with the test's configuration: the probe as first
# script, only the loading screen before the menu, and quick fades.
use_quick_menu_assets
cp "$DATA_DIR/menu_probe.lua" "$TMP/game/"
sed -i 's|^path_to_first_lua_file=.*|path_to_first_lua_file=menu_probe.lua|' \
  "$TMP/game/assets/system/all_user_initial_data/config.ini"

# The buttons' top-left corners (assets/data/scripts/screen_main.lua and the
# other screens); buttons are 192 x 48.
PLAY="80 320"; OPTIONS="80 390"; QUIT="80 530"
STUDY_BACK="40 700"; OPTIONS_BACK="416 610"
at() {  # at "X Y" DX DY → the point DX, DY inside the button at X, Y
  local x="${1% *}" y="${1#* }"
  echo "$((x + $2)) $((y + $3))"
}

# 0.05 s a frame, 0.25 s fades. Each screen logs "screen shown" as its
# fade-in starts and is fully shown 10 frames later; after each such line
# the mouse moves to the sky, clear of every control. The buttons slide in
# after the fade-in; the probe hides the Options button 1 s after the menu
# first appears (about frame 30 after its line) and shows it again 1 s
# later (about frame 51).
cat >"$TMP/input.txt" <<INPUT
1 waitlog "screen shown: g_main_screen"
10 move 600 120
12 shot menu
14 move $(at "$PLAY" 170 30)
17 shot menu_hover
30 shot hidden
32 click $(at "$OPTIONS" 96 24)
54 shot shown
56 click $(at "$OPTIONS" 96 24)
58 waitlog "screen shown: g_options_screen"
58 move 600 120
68 shot options
70 click $(at "$OPTIONS_BACK" 96 24)
72 waitlog "screen shown: g_main_screen"
72 move 600 120
82 shot back_on_menu
84 enter_study
86 waitlog "screen shown: g_study_screen"
86 move 600 120
96 shot study
98 click $(at "$STUDY_BACK" 96 24)
100 waitlog "screen shown: g_main_screen"
100 move 600 120
110 click $(at "$QUIT" 96 24)
115 shot still_running
120 click $(at "$QUIT" 96 24)
125 shot after_quit
INPUT
play_input

check "the game exits with 0 (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"

# The menu at rest (2 per channel for the blended edges), Play hovered with the hand cursor over it, Options
# hidden by the probe (not drawn) and back in its place, hovered again by
# the mouse that clicked there.
check "the menu's buttons in their looks" \
  expect_shot "$SHOTS/menu.png" menu 2
check "the mouse over Play gives it the hover look and the hand cursor" \
  expect_shot "$SHOTS/menu_hover.png" menu_hover 2
check "the hidden Options button is not drawn" \
  expect_shot "$SHOTS/hidden.png" hidden 2
check "shown again, Options is drawn in its place, hovered" \
  expect_shot "$SHOTS/shown.png" shown 2

# The probe hid Options between the shots "hidden" and "shown".
check "it was parked 10000 px to the right" \
  grep -qx 'rect = {10080, 390, 192, 48}' "$LOG"
check "the click on its place while hidden reached nothing, the click after it came back did" \
  test "$(count "menu: options")" = 1
check "shown again, it is back in its place" \
  grep -q "^probe: options at 80 390 192 48" "$LOG"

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
check "Options, Back, Play, the study's card, Back lead through the screens ($order)" \
  test "$order" = "g_main_screen g_options_screen g_main_screen g_selector_screen g_loading_screen g_study_screen g_main_screen "
check "the options screen shows its board and Back button" \
  expect_shot "$SHOTS/options.png" options
check "back on the menu, Options no longer looks hovered" \
  expect_shot "$SHOTS/back_on_menu.png" back_on_menu 2
# The study's minute hand follows its ticking sound in real time: its few
# pixels (under 0.4 % of the screen) may differ from run to run.
check "the study shows its Back button, its window and the dust in its light" \
  expect_shot "$SHOTS/study.png" study 2 0.004

# Quit asks the exit handler: the probe keeps the game running once, then
# lets it close.
check "each click on Quit asks the exit handler" \
  test "$(grep -o 'probe: exit handler [a-z]*' "$LOG" | tr '\n' ' ')" = \
  "probe: exit handler true probe: exit handler false "
check "the game kept running when the handler took over" test -f "$SHOTS/still_running.png"
check "and ended when it let the window close" test ! -e "$SHOTS/after_quit.png"
check "after saving the player's progress" \
  test "$(grep -A1 'probe: exit handler false' "$LOG" | tail -1)" = "probe: SaveUserData "
check "which is in the player's folder" test -s "$SAVE"
check "and holds the player's data" grep -qF '["game_mode"] = "adventures"' "$SAVE"

if [ "$failures" -ne 0 ]; then
  echo "--- log"; cat "$LOG" || true
  echo "--- stderr"; cat "$TMP/stderr"
fi
check_summary
