#!/usr/bin/env bash
# The hint as a player uses it, played headless.
#
# In the Workshop with one object left to find, the Hint button makes that
# object glow; a click where it points finds it and completes the room.
# Shooting the burglar then refills the emptied meter, and the coin flies
# to the panel. In the finished Attic the hint has nothing to point at: a
# dialog says why and the meter stays full.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

# Every object of the Workshop but the spring is found.
workshop_save() {
  mkdir -p "$USER_DIR"
  cat >"$SAVE" <<'LUA'
return { player_name = "", found = { g_workshop_screen = {
  founded_search_items = { key = "", watch = "", oil_can = "",
    magnifier = "", hammer = "", scissors = "", candle = "", cogs = "",
    hands = "", bell = "" } } } }
LUA
}
ENTER_WORKSHOP=(
  '1 waitlog "screen shown: g_main_screen"'
  "12 click 176 344"
  '14 waitlog "screen shown: g_selector_screen"'
  "24 click 397 335"
  '26 waitlog "screen shown: g_workshop_screen"'
)
WORKSHOP_HINT="920 32"

# 1. Where the burglar and the coin are (a first script that logs the
# location table) and where the hint points (one object left: always the
# same one).
play_first_script workshop_pieces.lua
at() { grep -o "^.*$1 [a-z_]* [0-9-]* [0-9-]*" "$LOG" | awk '{print $(NF-1), $NF}'; }
BURGLAR=$(at bandit); COIN=$(at coin)
rm -rf "$USER_DIR"
workshop_save
{
  printf '%s\n' "${ENTER_WORKSHOP[@]}"
  echo "40 click $WORKSHOP_HINT"
  echo "44 quit"
} >"$TMP/input.txt"
play_input 300
POINT=$( (grep -o "hint: points at [0-9-]* [0-9-]*" "$LOG" || true) |
  awk '{print $4, $5}')
check "the table places the burglar and the coin; the hint points" \
  test -n "$BURGLAR" -a -n "$COIN" -a -n "$POINT"

# 2. The hint, a click where it points, the room complete; then the
# burglar and the coin.
rm -rf "$USER_DIR"
workshop_save
{
  printf '%s\n' "${ENTER_WORKSHOP[@]}"
  echo "40 click $WORKSHOP_HINT"
  echo "42 move 600 300"
  echo "50 shot pointing"
  echo "52 click $POINT"
  echo '54 waitlog "dialog shown: room_complete"'
  echo "70 click 404 448"
  echo "80 move $BURGLAR"
  echo "84 click $BURGLAR"
  echo "110 click $COIN"
  echo "112 move 600 300"
  echo "150 shot refilled"
  echo "152 quit"
} >"$TMP/input.txt"
play_input 600
check_clean_run "exits with Quit"
check "the hint is shown" test "$(count 'hint: shown')" = 1
check "the click where it points finds the spring" \
  test "$(count "workshop: right click at ${POINT/ /, }")" = 1
check "the room is complete" \
  test "$(count 'location complete: g_workshop_screen')" = 1
check "the burglar is chased off and refills the meter" \
  test "$(count 'workshop: the burglar is chased off')-$(count 'hint: refilled')" = 1-1
check "the coin is counted, with its sound" \
  test "$(count 'coin found, 1 in all')-$(count 'sound effect')" = 1-0
check "the spring glows, the meter is empty" \
  expect_shot "$SHOTS/pointing.png" pointing 2 0.02
check "the list struck out, the meter full, the coin on the panel" \
  expect_shot "$SHOTS/refilled.png" refilled 2 0.01

# 3. The finished Attic: nothing to point at.
rm -rf "$USER_DIR"
mkdir -p "$USER_DIR"
cat >"$SAVE" <<'LUA'
return { player_name = "",
  rooms_done = { workshop = true, library = true, attic = true },
  found = { g_library_screen = { founded_door_items = { attic_hatch = "" } },
    g_attic_screen = { founded_search_items = { lantern = "",
    clock = "", umbrella = "", boot = "", soldier = "", birdcage = "",
    weights = "", pendulum = "" } } } }
LUA
{
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "12 click 176 344"
  echo '14 waitlog "screen shown: g_selector_screen"'
  echo "24 click 857 335"
  echo '26 waitlog "screen shown: g_attic_screen"'
  echo "34 click 920 732"
  echo '36 waitlog "dialog shown: hint_explain"'
  echo "37 move 600 20"
  echo "50 shot explained"
  echo "52 click 512 446"
  echo '54 waitlog "dialog closed: hint_explain"'
  echo "60 quit"
} >"$TMP/input.txt"
: >"$LOG"
play_input 400
check_clean_run "exits with Quit"
check "the hint has nothing to show and is not spent" \
  test "$(count 'hint: nothing to show (NO_ITEM_REST)')-$(count 'hint: shown')" = 1-0
check "the dialog says why" \
  expect_shot "$SHOTS/explained.png" explained 2 0.01
check_summary
