#!/usr/bin/env bash
# The inventory in the Workshop, played headless: the screwdriver lying on
# the bench and the letter on the floor fly to their slots, the screwdriver
# dragged onto the bare floor flies back, the game quits half-way and keeps
# both in the save; after a restart the screwdriver taken off the hinge
# plate of the library's door opens the door, and after another restart the
# door is still open (and the screwdriver used up) and leads on. In the
# library the drawer is pulled open, the spectacles in it found and the key
# on the sill collected; the game quits and restarts with all of it kept,
# the key opens the attic hatch, whose ladder leads up to the attic; after
# a last restart the Attic's card on the episode selector is open.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

# 1. The places, as the location table and the inventory give them.
play_first_script inventory_positions.lua
place() { grep -o "at $1 [0-9-]* [0-9-]*" "$LOG" | head -1 | cut -d' ' -f3-; }
SCREWDRIVER="$(place screwdriver)"; LETTER="$(place letter)"
SLOT="$(place slot)"; PLATE="$(place plate)"; LETTER_SLOT="$(place letter_slot)"
KEY="$(place attic_key)"; KEY_SLOT="$(place key_slot)"; DRAWER="$(place drawer)"
IN_DRAWER="$(place in_drawer)"; LATCH="$(place latch)"
LADDER="$(place ladder)"
rm -rf "$USER_DIR"
seed_player
check "the tables give the eleven places" test -n "$SCREWDRIVER" -a \
  -n "$LETTER" -a -n "$SLOT" -a -n "$PLATE" -a -n "$LETTER_SLOT" -a \
  -n "$KEY" -a -n "$KEY_SLOT" -a -n "$DRAWER" -a -n "$IN_DRAWER" -a \
  -n "$LATCH" -a -n "$LADDER"

PLAY="176 344"; CARD="397 335"; FLOOR="300 640"; ATTIC_CARD="857 335"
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

# 5. Through the open door into the library: the hatch's latch clicked with
# nothing in hand stays shut; the drawer comes open and the spectacles in it
# are found; the key flies to its slot. Quit half-way.
to_library() {
  to_workshop
  echo "40 click $PLATE"
  echo '42 waitlog "screen shown: g_library_screen"'
}
{
  to_library
  echo "52 move 600 20"
  echo "60 shot library"
  echo "62 click $LATCH"
  echo "70 click $DRAWER"
  echo '72 waitlog "library: the drawer opens"'
  echo "100 click $IN_DRAWER"
  echo "110 click $KEY"
  echo "160 move 600 20"
  echo "170 shot library_opened"
  echo "172 quit"
} >"$TMP/input.txt"
: >"$LOG"
play_input 1000
check_clean_run "in the library exits with Quit"
check "the library as the player first sees it" \
  expect_shot "$SHOTS/library.png" library 2 0.01
check "the shut hatch took nothing, the drawer's click was a right one" \
  test "$(count 'library: wrong click')-$(count 'library: right click')" = 1-3
check "the drawer opened once" test "$(count 'library: the drawer opens')" = 1
check "and its spectacles were found" grep -q "library: found spectacles" "$LOG"
check "the drawer open, the spectacles gone, the key in its slot" \
  expect_shot "$SHOTS/library_opened.png" library_opened 2 0.01
check "the save records the drawer" grep -q '\["library_drawer"\] = ""' "$SAVE"
check "and the key" grep -q '\["attic_key"\] = "founded"' "$SAVE"

# 6. Restart: the drawer is still open, the key in its slot; on the latch it
# opens the hatch, whose ladder leads up to the attic.
{
  to_library
  echo "52 move 600 20"
  echo "60 shot library_restored"
  echo "62 click $KEY_SLOT"
  echo "64 move $LATCH"
  echo "80 click $LATCH"
  echo '82 waitlog "door opened: attic"'
  echo '84 waitlog "screen shown: g_attic_screen"'
  echo "86 quit"
} >"$TMP/input.txt"
: >"$LOG"
play_input 1000
check_clean_run "in the attic exits with Quit"
check "the drawer, the spectacles and the key as they were left" \
  expect_shot "$SHOTS/library_restored.png" library_opened 2 0.01
check "the key was picked up" \
  grep -q "library: inventory click at .* takes attic_key" "$LOG"
check "the hatch opened once" test "$(count 'door opened: attic')" = 1
check "the save records the open hatch" grep -q '\["attic_hatch"\] = ""' "$SAVE"
check "and the key used up" grep -q '\["attic_key"\] = "deleted"' "$SAVE"

# 7. Restart: the hatch stands open and its ladder leads up at once; the
# Attic's card on the episode selector is open now too.
{
  to_library
  echo "52 move 600 20"
  echo "60 shot hatch_open"
  echo "62 click $LADDER"
  echo '64 waitlog "door opened: attic"'
  echo '66 waitlog "screen shown: g_attic_screen"'
  echo "68 quit"
} >"$TMP/input.txt"
: >"$LOG"
play_input 1000
check_clean_run "through the open hatch exits with Quit"
check "the open hatch, the key used up" \
  expect_shot "$SHOTS/hatch_open.png" hatch_open 2 0.01
check "the ladder leads up" test "$(count 'door opened: attic')" = 1
{
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "12 click $PLAY"
  echo '14 waitlog "screen shown: g_selector_screen"'
  echo "24 click $ATTIC_CARD"
  echo '26 waitlog "screen shown: g_attic_screen"'
  echo "28 quit"
} >"$TMP/input.txt"
: >"$LOG"
play_input 600
check_clean_run "from the selector exits with Quit"
check "the Attic's card opens the attic" grep -q "selector: attic" "$LOG"
check_summary
