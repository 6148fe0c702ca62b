#!/usr/bin/env bash
# The game's own cursor, headless: the brass pointer is drawn with its tip
# at the mouse after a scripted move, and not at all when the player's
# config.ini asks for the operating system's cursor.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh" "${1:-build}"
USER_DIR="$TMP/data/Tamsel/The Clockmaker's House"

source "$(dirname "${BASH_SOURCE[0]}")/lib/check.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/pixels.sh"

# 0.05 s a frame; the main menu is fully shown by frame 160. The mouse
# rests at each place for less than the cursor's 3 s idle replay, so the
# pointer shows its first frame.
cat >"$TMP/input.txt" <<'INPUT'
160 move 200 300
165 shot at_200
166 move 600 400
170 shot at_600
INPUT
run() {  # run NAME: plays the input once, shots under $TMP/NAME/
  (cd "$TMP/game" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT=175 \
    HGE_INPUT_SCRIPT="$TMP/input.txt" HGE_SHOT_PREFIX="$TMP/$1/" \
    timeout 120 ./game) >"$TMP/$1.out" 2>"$TMP/$1.err"
}

check "game cursor run ends at its frame limit" run drawn
check "no fatal error" test ! -s "$TMP/drawn.err"

# Pointer pixel (10, 14) of the first frame; the hot spot is (2, 2).
POINTER="$REPO/assets/pictures/cursor_brass.png"
brass="$(pixel "$POINTER" 10 14)"
at_600="$(pixel "$TMP/drawn/at_600.png" 608 412)"
check "the pointer is drawn at the mouse after the move ($at_600)" \
  near "$at_600" "$brass" 8
at_200="$(pixel "$TMP/drawn/at_200.png" 208 312)"
check "and was drawn at the mouse before it ($at_200)" near "$at_200" "$brass" 8

# The operating system's cursor: the game draws none. A save keeps the
# changed configuration from being reset at start.
echo "return {}" >"$USER_DIR/save.tbl"
sed -i 's/^use_system_cursor=.*/use_system_cursor=true/' "$USER_DIR/config.ini"
check "system cursor run ends at its frame limit" run system
check "no fatal error with the system cursor" test ! -s "$TMP/system.err"
background="$(pixel "$TMP/drawn/at_200.png" 608 412)"
seen="$(pixel "$TMP/system/at_600.png" 608 412)"
check "no pointer is drawn at the mouse ($seen)" test "$seen" = "$background"
left="$(pixel "$TMP/drawn/at_600.png" 208 312)"
check "the moved pointer leaves nothing behind ($left)" \
  test "$left" = "$(pixel "$TMP/system/at_600.png" 208 312)"

check_summary
