#!/usr/bin/env bash
# The episode selector, headless: Play leads to the room cards, the locked
# Library answers a click with "room locked: library" and a shake, the
# open Workshop card fills the loading screen's progress bar and opens its
# room, a save whose workshop is done unlocks the Library (and opens it),
# and one whose library hatch is open too unlocks the Attic. Screens are
# compared with reference pictures.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

# Card middles (assets/data/scripts/screen_selector.lua): four 200 x 250
# cards 30 px apart from x = 67, y = 210.
PLAY="176 344"; WORKSHOP="397 335"; LIBRARY="627 335"; ATTIC="857 335"
SKY="512 40"
cat >"$TMP/input.txt" <<INPUT
1 waitlog "screen shown: g_main_screen"
10 click $PLAY
12 waitlog "screen shown: g_selector_screen"
12 move $SKY
22 shot cards
24 click $LIBRARY
26 waitlog "room locked: library"
27 shot shaking
38 move $SKY
40 shot after_shake
42 click $WORKSHOP
44 waitlog "loading: step 1 of 3"
47 shot loading
48 waitlog "screen shown: g_workshop_screen"
50 quit
52 waitlog "dialog shown: confirm_quit"
53 click 404 423
INPUT
play_input
check_clean_run "ends through Quit"
check "the cards, a padlock on the Library" \
  expect_shot "$SHOTS/cards.png" cards 2
check "a click on the Library shakes it aside" \
  expect_shot "$SHOTS/shaking.png" shaking 2
check "and it comes back to its place" \
  expect_shot "$SHOTS/after_shake.png" cards 2
check "the locked Library opens nothing" test "$(count "selector: library")" = 0
check "the Workshop card opens its room" test "$(count "selector: workshop")" = 1
check "the loading screen's bar on its way" \
  expect_shot "$SHOTS/loading.png" loading 2 0.01
check "the bar filled before the room showed" \
  test "$(grep -o -e 'loading: done' -e 'screen shown: g_workshop_screen' "$LOG" | tr '\n' ';')" = \
  "loading: done;screen shown: g_workshop_screen;"
order="$(grep -o 'screen shown: g_[a-z_]*' "$LOG" | sed 's/screen shown: //' | tr '\n' ' ')"
check "menu, selector, loading, room ($order)" \
  test "$order" = "g_main_screen g_selector_screen g_loading_screen g_workshop_screen "

# A save whose workshop is done: the Library opens.
mv "$LOG" "$TMP/first.log"
echo 'return { player_name = "", rooms_done = { workshop = true } }' \
  >"$USER_DIR/save.tbl"
cat >"$TMP/input.txt" <<INPUT
1 waitlog "screen shown: g_main_screen"
10 click $PLAY
12 waitlog "screen shown: g_selector_screen"
12 move $SKY
22 shot unlocked
24 click $ATTIC
26 waitlog "room locked: attic"
38 click $LIBRARY
40 waitlog "screen shown: g_library_screen"
42 quit
INPUT
play_input
check "second run ends through Quit (code $code)" test "$code" = 0
check "the Library has no padlock" expect_shot "$SHOTS/unlocked.png" unlocked 2
check "the Attic is still locked" test "$(count "room locked: attic")" = 1
check "the Library opens its room" test "$(count "selector: library")" = 1

# A save whose library hatch is open too: the Attic opens.
mv "$LOG" "$TMP/second.log"
echo 'return { player_name = "", rooms_done = { workshop = true, library = true }, found = { g_library_screen = { founded_door_items = { attic_hatch = "" } } } }' \
  >"$USER_DIR/save.tbl"
cat >"$TMP/input.txt" <<INPUT
1 waitlog "screen shown: g_main_screen"
10 click $PLAY
12 waitlog "screen shown: g_selector_screen"
12 move $SKY
22 shot all_open
24 click $ATTIC
26 waitlog "screen shown: g_attic_screen"
28 quit
INPUT
play_input
check "third run ends through Quit (code $code)" test "$code" = 0
check "no card has a padlock" expect_shot "$SHOTS/all_open.png" all_open 2
check "the Attic opens its room" test "$(count "selector: attic")" = 1
check "without a locked answer" test "$(count "room locked")" = 0

if [ "$failures" -ne 0 ]; then
  echo "--- first log"; cat "$TMP/first.log" || true
  echo "--- log"; cat "$LOG" || true
  echo "--- stderr"; cat "$TMP/stderr"
fi
check_summary
