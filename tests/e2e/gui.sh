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

# 0.05 s a frame; the main menu is fully shown by frame 160. Buttons:
# "first" over (400, 400)-(592, 448), "second" over (400, 470)-(592, 518).
cat >"$TMP/input.txt" <<'INPUT'
160 move 900 100
162 shot idle
165 move 450 420
168 shot hover
170 down 450 420
171 up 450 420
174 shot overlay
176 move 900 100
178 key Tab
181 shot tab
INPUT
set +e
(cd "$TMP/game" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT=185 \
  HGE_INPUT_SCRIPT="$TMP/input.txt" HGE_SHOT_PREFIX="$TMP/shots/" \
  timeout 120 ./game) >"$TMP/stdout" 2>"$TMP/stderr"
code=$?
set -e
LOG="$TMP/data/Tamsel/The Clockmaker's House/game.log"
SHOTS="$TMP/shots"

source "$(dirname "${BASH_SOURCE[0]}")/lib/check.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/pixels.sh"

check "the game ran to its frame limit (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"

clicks="$(grep -c '^clicked: ' "$LOG" || true)"
check "one click reached the first button's function ($clicks)" \
  test "$clicks" = 1
check "the click was on the first button" grep -q '^clicked: first' "$LOG"

sum() { pixel "$@" | awk '{print $1 + $2 + $3}'; }
# A point on the second button's face, away from its caption.
idle_face="$(sum "$SHOTS/idle.png" 420 505)"
tab_face="$(sum "$SHOTS/tab.png" 420 505)"
check "Tab gives the second button the focus: it lights up ($idle_face -> $tab_face)" \
  test "$tab_face" -gt $((idle_face + 30))
first_idle="$(sum "$SHOTS/idle.png" 420 440)"
check "the first button is back to normal once the mouse left it" \
  test "$(sum "$SHOTS/tab.png" 420 440)" -le $((first_idle + 6))

# Developer mode: the control's rectangle is darkened, and the description
# is printed right of the mouse and above it (the mouse is in the lower
# half), in green on a dark backing.
check "the control under the mouse is darkened" \
  test "$(sum "$SHOTS/overlay.png" 420 440)" -lt "$(sum "$SHOTS/hover.png" 420 440)"
green="$(pixel "$SHOTS/overlay.png" 500 190 410 |
  awk '$2 > 150 && $1 < 80 && $3 < 80' | wc -l)"
check "green description text beside the mouse ($green rows)" \
  test "$green" -gt 0
check "no description without a control under the mouse" \
  near "$(pixel "$SHOTS/tab.png" 650 300)" "$(pixel "$SHOTS/idle.png" 650 300)" 4

check_summary
