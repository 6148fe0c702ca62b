#!/usr/bin/env bash
# The helps of a room, played headless in the Library: the Hint button
# makes an object in the slots glow and empties its meter, which then
# refills; three wrong clicks in a row put a red cross on the field and
# cost the meter a few seconds.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

mkdir -p "$USER_DIR"
echo 'return { player_name = "", rooms_done = { workshop = true } }' >"$SAVE"
# The Hint button stands at the top left: the inventory takes the panel's
# right end.
HINT="112 32"
{
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "12 click 176 344"
  echo '14 waitlog "screen shown: g_selector_screen"'
  echo "24 click 627 335"
  echo '26 waitlog "screen shown: g_library_screen"'
  echo "34 move 600 20"
  echo "36 shot ready"
  echo "40 click $HINT"
  echo "42 move 600 20"
  echo "56 shot glowing"
  echo "60 click $HINT"
  echo "70 click 520 650"
  echo "72 click 540 650"
  echo "74 click 560 650"
  echo "76 move 600 20"
  echo "80 shot wild"
  echo "200 shot refilling"
  echo "202 quit"
} >"$TMP/input.txt"
play_input 600
check_clean_run "exits with Quit"
check "the hint is shown once: the empty meter refuses the second" \
  test "$(count 'hint: shown')" = 1
check "wild clicking costs the meter" \
  test "$(count 'hint: wild clicking costs')" = 1
check "the full meter and the Hint button" expect_shot "$SHOTS/ready.png" ready 2 0.01
check "an object glows, the meter is empty" \
  expect_shot "$SHOTS/glowing.png" glowing 2 0.02
check "the red cross where the player clicked wildly" \
  expect_shot "$SHOTS/wild.png" wild 2 0.01
check "the meter refilling" expect_shot "$SHOTS/refilling.png" refilling 2 0.01
check_summary
