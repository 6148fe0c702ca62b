#!/usr/bin/env bash
# The credits screen, headless: the menu's Credits button leads there, the
# intro line types itself letter by letter, the wheel scrolls the list of
# credits, and Back returns to the menu. Screens are compared with
# reference pictures.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

# Middles of the menu's Credits button and of the credits' Back button
# (screen_main.lua, screen_credits.lua); the list is at 300, 256, 424 x 300.
CREDITS="176 484"; BACK="512 634"; SKY="600 30"; LIST="512 400"
# 0.05 s a frame; typing starts 0.3 s after the fade-in begins, 30 letters
# a second: half way through the line after about a second.
cat >"$TMP/input.txt" <<INPUT
1 waitlog "screen shown: g_main_screen"
10 click $CREDITS
12 waitlog "screen shown: g_credits_screen"
12 move $SKY
32 shot typing
33 waitlog "credits: typed"
34 shot credits
36 move $LIST
38 wheel -2
40 move $SKY
42 shot scrolled
44 click $BACK
46 waitlog "screen shown: g_main_screen"
48 quit
50 waitlog "dialog shown: confirm_quit"
51 click 404 423
INPUT
play_input
check_clean_run "ends through Quit"
check "Credits calls its function once" test "$(count "menu: credits")" = 1
check "half the intro line is typed after a second" \
  expect_shot "$SHOTS/typing.png" typing 2 0.01
check "the whole line and the first rows of the list" \
  expect_shot "$SHOTS/credits.png" credits 2 0.01
check "the wheel scrolls the list" \
  expect_shot "$SHOTS/scrolled.png" scrolled 2 0.01
order="$(grep -o 'screen shown: g_[a-z_]*' "$LOG" | sed 's/screen shown: //' | tr '\n' ' ')"
check "Credits and Back lead through the screens ($order)" \
  test "$order" = "g_main_screen g_credits_screen g_main_screen "

if [ "$failures" -ne 0 ]; then
  echo "--- log"; cat "$LOG" || true
  echo "--- stderr"; cat "$TMP/stderr"
fi
check_summary
