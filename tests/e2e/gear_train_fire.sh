#!/usr/bin/env bash
# The Gear train's fire round, played headless after its search is won
# (as tests/e2e/gear_train.sh wins it): the first burglar looks in at the
# left window; the gun's sight over him lights his outline; a shot kills
# him (the round's handler logs it, then the pistol count), and his star
# flies to the bar below the works; a shot at the empty window is a miss
# that costs a pistol all the same. A round in which the apprentice, who
# comes along with the second burglar, is shot instead: no star, and both
# leave. Then a round in which both windows are fired at in turn: three
# burglars shot win the Gear train, the great clock starts and the save
# keeps it. Random numbers repeat from run to run
# (automation mode), so the burglars come at the same frames every time.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

seed_rooms_done() {
  rm -rf "$USER_DIR"
  mkdir -p "$USER_DIR"
  echo 'return { player_name = "", rooms_done = { workshop = true, library = true, attic = true }, found = { g_library_screen = { founded_door_items = { attic_hatch = "" } } } }' \
    >"$SAVE"
}
PLAY="176 344"; CARD="857 335"; GEAR_TRAIN="918 34"; AWAY="960 740"
# The windows' burglars and the apprentice behind the clock, where
# gear_train_fire.lua puts them.
LEFT="220 150"; RIGHT="804 150"; APPRENTICE="512 190"
# Into the Gear train from the attic, its search won, up to the moment the
# fire round appears (one second after it is chosen).
INTO_FIRE='1 waitlog "screen shown: g_main_screen"
12 click '"$PLAY"'
14 waitlog "screen shown: g_selector_screen"
24 click '"$CARD"'
26 waitlog "screen shown: g_attic_screen"
40 click '"$GEAR_TRAIN"'
42 waitlog "screen shown: g_gear_train_screen"
43 move '"$AWAY"'
72 click 72 302
84 click 430 430
100 click 72 402
112 click 600 350
128 click 72 502
140 click 790 440
142 waitlog "gear train: round 2 (fire) appears"'

# 1. Aim at the first burglar, shoot him, then miss at the empty window.
seed_rooms_done
{
  echo "$INTO_FIRE"
  echo "143 move $LEFT"
  echo "200 shot aiming"
  echo "202 click $LEFT"
  echo "204 shot shooting"
  echo "205 waitlog \"gear train: burglar_left shot (1)\""
  echo "240 shot star_landed"
  echo "242 click $LEFT"
  echo "250 quit"
} >"$TMP/input.txt"
play_input 1000
check_clean_run "exits with Quit after the shots"
check "the burglar at the left window is shot once" \
  test "$(count 'burglar_left shot')" = 1
check "the kill is told before the pistol it cost" \
  test "$(grep -A1 'burglar_left shot (1)' "$LOG" | tail -1 | tr -d ' ')" = \
    "geartrain:5shotsleft"
check "the miss costs the next pistol" \
  test "$(grep 'shots left' "$LOG" | tail -1 | tr -d ' ')" = \
    "geartrain:4shotsleft"
check "nobody else is shot" \
  test "$(count ' shot (')-$(count 'apprentice was shot')" = 1-0
check "the sight over the burglar lights his outline" \
  expect_shot "$SHOTS/aiming.png" aiming 2 0.01
check "the shot: the flash, the sparks and his star leaving" \
  expect_shot "$SHOTS/shooting.png" shooting 2 0.01
check "the star rests on the bar, the window is empty" \
  expect_shot "$SHOTS/star_landed.png" star_landed 2 0.01

# 2. The second time, the apprentice comes along with the burglar at the
# right window; a shot at her costs a pistol, gives no star and sends the
# burglar away too.
seed_rooms_done
{
  echo "$INTO_FIRE"
  echo "143 move $APPRENTICE"
  echo "314 shot apprentice"
  echo "316 click $APPRENTICE"
  echo "317 waitlog \"gear train: the apprentice was shot\""
  echo "330 shot apprentice_shot"
  echo "332 quit"
} >"$TMP/input.txt"
play_input 1000
check_clean_run "exits with Quit after shooting the apprentice"
check "the apprentice is shot, no burglar" \
  test "$(count 'apprentice was shot')-$(count 'burglar_[a-z]* shot')" = 1-0
check "the shot costs a pistol" \
  test "$(grep -A1 'apprentice was shot' "$LOG" | tail -1 | tr -d ' ')" = \
    "geartrain:5shotsleft"
check "she looks in beside the burglar at the right window" \
  expect_shot "$SHOTS/apprentice.png" apprentice 2 0.01
check "both are gone and no star flies" \
  expect_shot "$SHOTS/apprentice_shot.png" apprentice_shot 2 0.01

# 3. Both windows fired at in turn, 0.2 s apart, until the third burglar
# falls: the Gear train is won and the great clock starts.
seed_rooms_done
{
  echo "$INTO_FIRE"
  frame=143
  for shot in $(seq 1 35); do
    echo "$frame click $LEFT"
    echo "$((frame + 4)) click $RIGHT"
    frame=$((frame + 8))
  done
  echo "$frame waitlog \"gear train: won\""
  echo "$((frame + 1)) move $AWAY"
  echo "$((frame + 40)) shot won"
  echo "$((frame + 42)) quit"
} >"$TMP/input.txt"
play_input 1500
check_clean_run "exits with Quit after the win"
check "three burglars shot in a row" \
  test "$(count 'burglar_[a-z]* shot (3)')" = 1
check "won once, with no time-out" \
  test "$(count 'gear train: won')-$(count 'time out')" = 1-0
check "the great clock turns" grep -q 'great clock: the gears turn' "$LOG"
check "the save keeps the Gear train won" \
  grep -q 'gear_train_done"*\]* *= *true' "$SAVE"
check "the works complete, three stars on the bar" \
  expect_shot "$SHOTS/won.png" won 2 0.01
check_summary
