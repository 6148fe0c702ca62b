#!/usr/bin/env bash
# The developer console in the demo, headless: in developer mode F12 opens
# it over the upper half of the menu, a typed line runs in the game's
# script state and its log lines show in the pane, a syntax error is
# printed and the game goes on, a click meant for the menu below never
# reaches it while the console shows, and F12 closes it again.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
DATA_DIR="$REPO/tests/e2e/data"

use_quick_menu_assets
cp "$DATA_DIR/console_probe.lua" "$TMP/game/"
sed -i 's|^path_to_first_lua_file=.*|path_to_first_lua_file=console_probe.lua|' \
  "$TMP/game/assets/system/all_user_initial_data/config.ini"

# Quit's button on the menu (assets/data/scripts/screen_main.lua): 80, 530,
# 192 x 48. The last typed line logs twenty fixed lines, so the pane's
# window onto the end of the log is the same in every run.
cat >"$TMP/input.txt" <<'INPUT'
1 waitlog "screen shown: g_main_screen"
10 move 600 120
20 key F12
22 text "hge.log('console says', 6 * 7)"
23 key Enter
25 text "this is not lua"
26 key Enter
28 click 176 554
32 text "for i = 1, 20 do hge.log('line', i) end"
33 key Enter
36 shot console
38 key F12
44 shot closed
46 quit
INPUT
play_input 400

check "the game exits with 0 (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"
check "the typed line is printed" \
  grep -qxF "hge.log('console says', 6 * 7)" "$LOG"
check "it ran in the game's state" grep -qx "console says 42 " "$LOG"
check "a syntax error is printed" grep -q '^\[string "console"\]:1:' "$LOG"
check "the game went on after it" grep -qx "line 20 " "$LOG"
check "the click on Quit under the console never reached the menu" \
  test "$(grep -c "menu: quit" "$LOG" || true)" = 0
# The pane's text is drawn with blending: a small tolerance for its edges.
check "the console shows the end of the log over the upper half" \
  expect_shot "$SHOTS/console.png" console 2
check "closed, the menu shows again" expect_shot "$SHOTS/closed.png" closed 2

check_summary
