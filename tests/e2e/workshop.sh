#!/usr/bin/env bash
# The Workshop, the demo's hidden-object location, played headless: from
# the episode selector's card, every listed object found by clicking its pieces where
# the location table puts them, a wrong click on the bare floor, the list
# struck out, the completion opening the library's card, and the finds
# kept in the save after a restart through the study's door.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets
# The room-complete dialog's Continue button.
CONTINUE="404 448"

# 1. The pieces' positions, as the location table gives them: a first
# script that logs them, a few frames, and the user folder is cleared.
play_first_script workshop_pieces.lua
grep -o 'piece [a-z_0-9]* [0-9-]* [0-9-]*' "$LOG" >"$TMP/pieces.txt" || true
rm -rf "$USER_DIR"
seed_player
check "the location table names 14 pieces" test "$(wc -l <"$TMP/pieces.txt")" = 14

# 2. Play: menu, the episode selector's Workshop card, the workshop (each
# clicked once its fade and its buttons' entry are over). One wrong click on the
# floor; then each piece, 3 s apart so that no piece in flight covers the
# next one.
PLAY="176 344"; CARD="397 335"; DOOR="940 500"; FLOOR="300 640"
{
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "12 click $PLAY"
  echo '14 waitlog "screen shown: g_selector_screen"'
  echo "24 click $CARD"
  echo '26 waitlog "screen shown: g_workshop_screen"'
  echo "27 move 600 20"
  echo "34 shot start"
  echo "36 click $FLOOR"
  frame=40
  while read -r _ id x y; do
    echo "$frame click $x $y   # $id"
    # The first find's worth rises from its list entry.
    [ "$frame" = 40 ] && echo "$((frame + 10)) shot price"
    frame=$((frame + 60))
  done <"$TMP/pieces.txt"
  echo "$frame waitlog \"location complete: g_workshop_screen\""
  echo "$((frame + 1)) waitlog \"dialog shown: room_complete\""
  echo "$((frame + 2)) move 600 20"
  echo "$((frame + 30)) shot room_complete"
  echo "$((frame + 32)) click $CONTINUE"
  echo "$((frame + 34)) move 600 20"
  echo "$((frame + 60)) shot struck_out"
  echo "$((frame + 62)) quit"
} >"$TMP/input.txt"
play_input 2000
check "the game exits with 0 (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"
check "fourteen right clicks and the one wrong one" \
  test "$(count 'workshop: right click')-$(count 'workshop: wrong click')" = 14-1
check "the location is complete once" \
  test "$(count 'location complete: g_workshop_screen')" = 1
check "the room with its objects and the list of their names" \
  expect_shot "$SHOTS/start.png" start 2 0.01
check "the first find's price, \"+10\", rises over its name" \
  expect_shot "$SHOTS/price.png" price 2 0.01
check "the room-complete dialog over the finished workshop" \
  expect_shot "$SHOTS/room_complete.png" room_complete 2 0.01
check "the list shows every name struck out" \
  expect_shot "$SHOTS/struck_out.png" struck_out 2 0.01
for id in key watch spring oil_can magnifier hammer scissors \
          candle cogs hands bell; do
  grep -q "\\[\"$id\"\\] = \"\"" "$SAVE" || echo "  not in the save: $id"
done >"$TMP/missing.txt"
check "the save records all eleven objects" test ! -s "$TMP/missing.txt"

check "the save opens the library's card" \
  grep -qF '["workshop"] = true' "$SAVE"

# 3. Restart, through the study's door this time: back in the workshop
# everything is still found.
{
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "12 enter_study"
  echo '14 waitlog "screen shown: g_study_screen"'
  echo "24 click $DOOR"
  echo '26 waitlog "screen shown: g_workshop_screen"'
  echo "27 move 600 20"
  echo "40 shot restored"
  echo "42 quit"
} >"$TMP/input.txt"
: >"$LOG"
play_input 400
check "the restarted game exits with 0 (code $code)" test "$code" = 0
check "the restored workshop is complete at once" \
  test "$(count 'location complete: g_workshop_screen')" = 1
check "and shows the same struck-out list" \
  expect_shot "$SHOTS/restored.png" struck_out 2 0.01
check_summary
