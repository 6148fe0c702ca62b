#!/usr/bin/env bash
# The game's own cursor, headless: the brass pointer is drawn with its tip
# at the mouse after a scripted move, and not at all when the player's
# config.ini asks for the operating system's cursor.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh" "${1:-build}"

# 0.05 s a frame; the main menu is fully shown 30 frames after it logs
# "screen shown" (as its fade-in starts). The mouse rests at each place for
# less than the cursor's 3 s idle replay, so the pointer shows its first
# frame.
cat >"$TMP/input.txt" <<'INPUT'
1 waitlog "screen shown: g_main_screen"
31 move 200 300
36 shot at_200
37 move 600 400
41 shot at_600
INPUT
run() {  # run NAME: plays the input once, shots under $TMP/NAME/
  (cd "$TMP/game" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT=280 \
    HGE_INPUT_SCRIPT="$TMP/input.txt" HGE_SHOT_PREFIX="$TMP/$1/" \
    timeout 120 ./game) >"$TMP/$1.out" 2>"$TMP/$1.err"
}

check "game cursor run ends at its frame limit" run drawn
check "no fatal error" test ! -s "$TMP/drawn.err"

# The brass pointer with its hot spot (2, 2) at the mouse, over the menu.
check "the pointer is drawn at the mouse before the move" \
  expect_shot "$TMP/drawn/at_200.png" drawn_at_200
check "and at the mouse after it, leaving nothing behind" \
  expect_shot "$TMP/drawn/at_600.png" drawn_at_600

# The operating system's cursor: the game draws none. A save keeps the
# changed configuration from being reset at start.
echo 'return { player_name = "" }' >"$USER_DIR/save.tbl"
sed -i 's/^use_system_cursor=.*/use_system_cursor=true/' "$USER_DIR/config.ini"
check "system cursor run ends at its frame limit" run system
check "no fatal error with the system cursor" test ! -s "$TMP/system.err"
check "no pointer is drawn at the mouse" \
  expect_shot "$TMP/system/at_600.png" system_at_600

check_summary
