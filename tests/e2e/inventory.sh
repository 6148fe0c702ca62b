#!/usr/bin/env bash
# The inventory in the Workshop, played headless: the screwdriver lying on
# the bench and the letter on the floor fly to their slots, the screwdriver
# dragged onto the bare floor flies back, the game quits half-way and keeps
# both in the save; after a restart the screwdriver taken off the hinge
# plate of the library's door opens the door, and after another restart the
# door is still open (and the screwdriver used up) and leads on.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets
CONFIG="$TMP/game/assets/system/all_user_initial_data/config.ini"

# 1. The places, as the location table and the inventory give them.
cp "$REPO/tests/e2e/data/inventory_positions.lua" "$TMP/game/"
cp "$CONFIG" "$TMP/config.ini"
sed -i 's|^path_to_first_lua_file=.*|path_to_first_lua_file=inventory_positions.lua|' \
  "$CONFIG"
: >"$TMP/input.txt"
play_input 5
place() { grep -o "at $1 [0-9-]* [0-9-]*" "$LOG" | head -1 | cut -d' ' -f3-; }
SCREWDRIVER="$(place screwdriver)"; LETTER="$(place letter)"
SLOT="$(place slot)"; PLATE="$(place plate)"; LETTER_SLOT="$(place letter_slot)"
cp "$TMP/config.ini" "$CONFIG"
rm -rf "$USER_DIR"
seed_player
check "the table gives the five places" test -n "$SCREWDRIVER" -a \
  -n "$LETTER" -a -n "$SLOT" -a -n "$PLATE" -a -n "$LETTER_SLOT"

PLAY="176 344"; CARD="397 335"; FLOOR="300 640"
to_workshop() {
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "12 click $PLAY"
  echo '14 waitlog "screen shown: g_selector_screen"'
  echo "24 click $CARD"
  echo '26 waitlog "screen shown: g_workshop_screen"'
}

# 2. Collect both; the screwdriver dropped on the bare floor and the letter
# tried on the hinge plate fly back to their slots; quit.
{
  to_workshop
  echo "36 click $SCREWDRIVER"
  echo "46 click $LETTER"
  echo "120 move 600 20"
  echo "130 shot collected"
  echo "132 click $SLOT"
  echo "134 move 300 600"
  echo "150 click $FLOOR"
  echo "200 click $LETTER_SLOT"
  echo "202 move $PLATE"
  echo "220 click $PLATE"
  echo "270 move 600 20"
  echo "280 shot returned"
  echo "282 quit"
} >"$TMP/input.txt"
play_input 1000
check "the game exits with 0 (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"
check "the screwdriver was picked up from its slot" \
  grep -q "workshop: inventory click at .* takes screwdriver" "$LOG"
check "the floor and the plate took nothing" \
  test "$(count 'workshop: wrong click')" = 2
check "the letter was picked up from its slot" \
  grep -q "workshop: inventory click at .* takes letter" "$LOG"
check "both lie in their slots" \
  expect_shot "$SHOTS/collected.png" collected 2 0.01
check "the screwdriver and the letter are back in their slots" \
  expect_shot "$SHOTS/returned.png" collected 2 0.01
check "the save keeps the screwdriver" \
  grep -q '\["screwdriver"\] = "founded"' "$SAVE"
check "the save keeps the letter" grep -q '\["letter"\] = "founded"' "$SAVE"

# 3. Restart: the screwdriver is still in its slot; on the plate it opens
# the door, which leads into the library behind the loading screen.
{
  to_workshop
  echo "40 click $SLOT"
  echo "42 move $PLATE"
  echo "60 click $PLATE"
  echo '62 waitlog "door opened: library"'
  echo '64 waitlog "screen shown: g_library_screen"'
  echo "66 quit"
} >"$TMP/input.txt"
: >"$LOG"
play_input 1000
check "the restarted game exits with 0 (code $code)" test "$code" = 0
check "the kept screwdriver was picked up" \
  grep -q "takes screwdriver" "$LOG"
check "the door opened once" test "$(count 'door opened: library')" = 1
check "and led into the library" grep -q "screen shown: g_library_screen" "$LOG"
check "the save records the open door" \
  grep -q '\["library_door"\] = ""' "$SAVE"
check "and the screwdriver used up" \
  grep -q '\["screwdriver"\] = "deleted"' "$SAVE"

# 4. Restart again: the door stands open, the slot is empty, the letter
# still there; a click on the door leads on at once.
{
  to_workshop
  echo "30 move 600 20"
  echo "40 shot opened"
  echo "42 click $PLATE"
  echo '44 waitlog "door opened: library"'
  echo "46 quit"
} >"$TMP/input.txt"
: >"$LOG"
play_input 600
check "the third run exits with 0 (code $code)" test "$code" = 0
check "the open door leads on" test "$(count 'door opened: library')" = 1
check "the door open, the screwdriver gone, the letter kept" \
  expect_shot "$SHOTS/opened.png" opened 2 0.01
check_summary
