#!/usr/bin/env bash
# The Attic, the demo's dark location, played headless: opened from the
# episode selector's card of a save whose workshop and library are done
# and whose library hatch is open;
# a band of light sweeps the room by itself, the same at the same time of
# every run; every listed object is found by clicking its pieces where the
# location table puts them, the list struck out and the completion kept in
# the save.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets
# The room-complete dialog's Continue button.
CONTINUE="404 448"

# 1. The pieces' positions, as the location table gives them.
play_first_script attic_pieces.lua
grep -o 'piece [a-z_0-9]* [0-9-]* [0-9-]*' "$LOG" >"$TMP/pieces.txt" || true
rm -rf "$USER_DIR"
check "the location table names 9 pieces" test "$(wc -l <"$TMP/pieces.txt")" = 9

seed_rooms_done() {
  mkdir -p "$USER_DIR"
  echo 'return { player_name = "", rooms_done = { workshop = true, library = true }, found = { g_library_screen = { founded_door_items = { attic_hatch = "" } } } }' \
    >"$SAVE"
}
PLAY="176 344"; CARD="857 335"; FLOOR="700 630"
ENTER='1 waitlog "screen shown: g_main_screen"
12 click '"$PLAY"'
14 waitlog "screen shown: g_selector_screen"
24 click '"$CARD"'
26 waitlog "screen shown: g_attic_screen"
27 move 600 690'

# 2. The band of light, twice: 1 s and 3 s into the room (under the fixed
# frame time it is at the same place in every run), in two runs.
for run in 1 2; do
  rm -rf "$USER_DIR"; seed_rooms_done
  { echo "$ENTER"; echo "46 shot band_1s"; echo "86 shot band_3s"
    echo "88 quit"; } >"$TMP/input.txt"
  play_input 400
  check_clean_run "exits with Quit, run $run"
  check "run $run: the band near the left wall" \
    expect_shot "$SHOTS/band_1s.png" band_1s 2 0.01
  check "run $run: the band further right, the shade all around" \
    expect_shot "$SHOTS/band_3s.png" band_3s 2 0.01
done
check "the two pictures differ: the band moves" \
  bash -c "! cmp -s '$SHOTS/band_1s.png' '$SHOTS/band_3s.png'"

# 3. Play: a wrong click on the floor, then each piece 3 s apart.
rm -rf "$USER_DIR"; seed_rooms_done
{
  echo "$ENTER"
  echo "36 click $FLOOR"
  frame=40
  while read -r _ id x y; do
    echo "$frame click $x $y   # $id"
    frame=$((frame + 60))
  done <"$TMP/pieces.txt"
  echo "$frame waitlog \"location complete: g_attic_screen\""
  echo "$((frame + 1)) waitlog \"dialog shown: room_complete\""
  echo "$((frame + 2)) move 600 690"
  echo "$((frame + 30)) shot room_complete"
  echo "$((frame + 32)) click $CONTINUE"
  echo "$((frame + 34)) move 600 690"
  echo "$((frame + 60)) shot struck_out"
  echo "$((frame + 62)) quit"
} >"$TMP/input.txt"
play_input 1500
check_clean_run "exits with Quit after the search"
check "every piece was taken ($(count 'attic: found'))" \
  test "$(count 'attic: found')" = 9
check "nine right clicks and the one wrong one" \
  test "$(count 'attic: right click')-$(count 'attic: wrong click')" = 9-1
check "the location is complete once" \
  test "$(count 'location complete: g_attic_screen')" = 1
check "the room-complete dialog over the finished attic" \
  expect_shot "$SHOTS/room_complete.png" room_complete 2 0.01
check "every name struck out, the field empty under the band" \
  expect_shot "$SHOTS/struck_out.png" struck_out 2 0.01
for id in lantern clock umbrella boot soldier birdcage weights pendulum; do
  grep -q "\\[\"$id\"\\] = \"\"" "$SAVE" || echo "  not in the save: $id"
done >"$TMP/missing.txt"
check "the save records all eight objects" test ! -s "$TMP/missing.txt"
check "the save marks the attic done" grep -qF '["attic"] = true' "$SAVE"

if [ "$failures" -ne 0 ]; then
  echo "--- log"; tail -40 "$LOG" || true
  echo "--- stderr"; cat "$TMP/stderr"
fi
check_summary
