#!/usr/bin/env bash
# The Gear train, the demo's mini-game, played headless: reached from the
# Attic of a save whose attic is done (its "Gear train" button); the timed
# search won by dragging each gear from the panel onto its axle, with the
# screen's callbacks in the log (the round appears, the time once a second,
# the round won, the fire round chosen next), the used gears kept in the
# save; then a round left to run out of time, the retry dialog and the
# round again from its full time; last a save whose Gear train is won: the
# great clock turns on entering.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

seed_rooms_done() {  # seed_rooms_done [EXTRA LUA FIELDS]
  rm -rf "$USER_DIR"
  mkdir -p "$USER_DIR"
  echo "return { player_name = \"\", rooms_done = { workshop = true, library = true, attic = true }, found = { g_library_screen = { founded_door_items = { attic_hatch = \"\" } } }${1:+, $1} }" \
    >"$SAVE"
}
PLAY="176 344"; CARD="857 335"; GEAR_TRAIN="918 34"; AWAY="960 740"
ENTER='1 waitlog "screen shown: g_main_screen"
12 click '"$PLAY"'
14 waitlog "screen shown: g_selector_screen"
24 click '"$CARD"'
26 waitlog "screen shown: g_attic_screen"
40 click '"$GEAR_TRAIN"'
42 waitlog "screen shown: g_gear_train_screen"
43 move '"$AWAY"
# The gears' slots (their centres) and their axles (gear_train.lua).
SLOT_SMALL="72 302"; SLOT_MEDIUM="72 402"; SLOT_LARGE="72 502"
AXLE_SMALL="430 430"; AXLE_MEDIUM="600 350"; AXLE_LARGE="790 440"

# 1. The search won: each gear picked up and dropped on its axle.
seed_rooms_done
{
  echo "$ENTER"
  echo "70 shot gears_waiting"
  echo "72 click $SLOT_SMALL"
  echo "84 click $AXLE_SMALL"
  echo "100 click $SLOT_MEDIUM"
  echo "112 click $AXLE_MEDIUM"
  echo "128 click $SLOT_LARGE"
  echo "140 click $AXLE_LARGE"
  echo "142 waitlog \"gear train: round 1 won\""
  echo "143 move $AWAY"
  echo "146 shot gears_in_place"
  echo "148 quit"
} >"$TMP/input.txt"
play_input 1000
check_clean_run "exits with Quit after the search"
check "the search round appears once" \
  test "$(count 'gear train: round 1 (search) appears')" = 1
check "the time is told from the full 40 s down" \
  grep -q 'gear train: time 40' "$LOG"
check "the time went down second by second while playing" \
  grep -q 'gear train: time 37' "$LOG"
check "the round is won once, never timed out" \
  test "$(count 'gear train: round 1 won')-$(count 'time out')" = 1-0
check "the fire round is chosen next" \
  grep -q 'gear train: round 2 (fire) after 1 (search)' "$LOG"
check "the used gears are kept in the save" \
  test "$(grep -o 'gear_[a-z]*"*\]* *= *"deleted"' "$SAVE" | wc -l)" = 3
check "the gears wait in their panel beside the empty works" \
  expect_shot "$SHOTS/gears_waiting.png" gears_waiting 2 0.01
check "the gears sit on their axles" \
  expect_shot "$SHOTS/gears_in_place.png" gears_in_place 2 0.01

# 2. Out of time: one gear placed, the clock runs out (40 s at 0.05 s a
# frame), the retry dialog; Retry plays the round again from its full time.
seed_rooms_done
{
  echo "$ENTER"
  echo "72 click $SLOT_SMALL"
  echo "84 click $AXLE_SMALL"
  echo "86 move $AWAY"
  echo "900 waitlog \"gear train: time out in round 1\""
  echo "901 waitlog \"dialog shown: gear_retry\""
  echo "930 shot out_of_time"
  echo "932 click 404 427"
  echo "934 waitlog \"gear train: retry\""
  echo "960 quit"
} >"$TMP/input.txt"
play_input 1500
check_clean_run "exits with Quit after the retry"
check "the time ran down to 0" grep -q 'gear train: time 0' "$LOG"
check "one time-out, no round won" \
  test "$(count 'time out in round 1')-$(count 'round 1 won')" = 1-0
check "the retry dialog offers the round again" \
  expect_shot "$SHOTS/out_of_time.png" out_of_time 2 0.01
check "after the retry the time is told from 40 again" \
  test "$(count 'gear train: time 40')" = 2

# 3. A won Gear train stays won: the works are complete and the great
# clock turns on entering.
seed_rooms_done "gear_train_done = true"
{
  echo "$ENTER"
  echo "44 waitlog \"great clock: the gears turn\""
  echo "90 shot great_clock"
  echo "92 quit"
} >"$TMP/input.txt"
play_input 600
check_clean_run "exits with Quit at the great clock"
check "the search is not played again" \
  test "$(count 'round 1 (search) appears')" = 0
check "the great clock turns" \
  expect_shot "$SHOTS/great_clock.png" great_clock 2 0.01
check_summary
