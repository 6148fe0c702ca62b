#!/usr/bin/env bash
# A screen's controls in the running game, headless: a click reaches a menu
# button's script function once, Tab moves the keyboard focus to the next
# button (which then shows its hover look), and developer mode darkens the
# control under the mouse and shows its description beside it. The demo's
# main menu is replaced by a test screen with two menu buttons.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh" "${1:-build}"
# The demo's assets linked file by file, with the test's main screen.
rm "$TMP/game/assets"
cp -rs "$REPO/assets" "$TMP/game/assets"
rm "$TMP/game/assets/data/scripts/screen_main.lua"
cp "$REPO/tests/data/gui/screen_main.lua" \
  "$TMP/game/assets/data/scripts/screen_main.lua"

# 0.05 s a frame; the main menu is fully shown 30 frames after it logs
# "screen shown" (as its fade-in starts). Buttons: "first" over
# (400, 400)-(592, 448), "second" over (400, 470)-(592, 518).
cat >"$TMP/input.txt" <<'INPUT'
1 waitlog "screen shown: g_main_screen"
31 move 900 100
33 shot idle
36 move 450 420
39 shot hover
41 down 450 420
42 up 450 420
45 shot overlay
47 move 900 100
49 key Tab
52 shot tab
INPUT
play_input 290

check "the game ran to its frame limit (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"

clicks="$(grep -c '^clicked: ' "$LOG" || true)"
check "one click reached the first button's function ($clicks)" \
  test "$clicks" = 1
check "the click was on the first button" grep -q '^clicked: first' "$LOG"

# The buttons at rest, the first one hovered, developer mode after the
# click (the control under the mouse darkened, its description in green
# right of the mouse and above it), and the second button lit by the Tab
# focus once the mouse has left the first (no description then). The
# darkening is blended: 2 per channel.
check "both buttons at rest" expect_shot "$SHOTS/idle.png" idle
check "the mouse over the first button" expect_shot "$SHOTS/hover.png" hover
check "developer mode's overlay on the first button" \
  expect_shot "$SHOTS/overlay.png" overlay 2
check "Tab gives the second button the focus" expect_shot "$SHOTS/tab.png" tab 2

check_summary
