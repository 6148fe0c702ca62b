#!/usr/bin/env bash
# What else the Workshop holds besides its list, played headless: on the
# first visit the burglar peeks in at the window and stays; the mouse over
# him turns the cursor into the gun's sight over his highlight; a shot
# chases him off. The coin and the brass mark fly to their places on the
# panel and are counted (the main menu shows the counts); the sleeping cat
# meows once. All of it is kept in
# the save, so that a restarted game's workshop starts without the burglar,
# the coin and the mark.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

# 1. Where the location table puts them (a first script that logs it).
play_first_script workshop_pieces.lua
at() { grep -o "^.*$1 [a-z_]* [0-9-]* [0-9-]*" "$LOG" | awk '{print $(NF-1), $NF}'; }
BURGLAR=$(at bandit); COIN=$(at coin); MARK=$(at mark); CAT=$(at casual)
rm -rf "$USER_DIR"
seed_player
check "the location table places the burglar, coin, mark and cat" \
  test -n "$BURGLAR" -a -n "$COIN" -a -n "$MARK" -a -n "$CAT"

# 2. Into the workshop through the selector's card; aim, shoot, then pick
# up the coin and the mark and wake the cat.
{
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "12 click 176 344"
  echo '14 waitlog "screen shown: g_selector_screen"'
  echo "24 click 397 335"
  echo '26 waitlog "workshop: the burglar peeks in"'
  echo "27 move 600 20"
  echo "40 shot peeking"
  echo "41 move $BURGLAR"
  echo "46 shot aiming"
  echo "48 click $BURGLAR"
  echo "50 shot shooting"
  echo "80 shot gone"
  echo "82 click $COIN"
  echo "84 click $MARK"
  echo "86 shot flying"
  echo "90 click $CAT"
  echo "92 click $CAT"
  echo "93 move 600 20"
  echo "130 shot collected"
  echo "132 quit"
} >"$TMP/input.txt"
play_input 600
check "the game exits with 0 (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"
check "the burglar is chased off once" \
  test "$(count 'workshop: the burglar is chased off')" = 1
check "the coin and the mark are counted" \
  test "$(count 'coin found, 1 in all')-$(count 'mark found, 1 in all')" = 1-1
check "the cat meows once for two clicks" \
  test "$(count 'workshop: the cat meows')" = 1
check "the shot and the finds are no wrong clicks; the second stroke is" \
  test "$(count 'workshop: wrong click')" = 1
for key in '["burglar_chased"] = true' '["coins_founded"] = 1' \
           '["marks_founded"] = 1' '["workshop_coin"] = ""' \
           '["workshop_mark"] = ""' '["workshop_cat"] = ""'; do
  grep -qF "$key" "$SAVE" || echo "  not in the save: $key"
done >"$TMP/missing.txt"
check "the save keeps all of it" test ! -s "$TMP/missing.txt"
check "he peeks in at the window" expect_shot "$SHOTS/peeking.png" peeking 2 0.01
check "the sight over his highlight" expect_shot "$SHOTS/aiming.png" aiming 2 0.01
check "the shot's flash" expect_shot "$SHOTS/shooting.png" shooting 2 0.01
check "the window is empty again" expect_shot "$SHOTS/gone.png" gone 2 0.01
check "the coin and the mark in flight" expect_shot "$SHOTS/flying.png" flying 2 0.01
check "both in their places on the panel" \
  expect_shot "$SHOTS/collected.png" collected 2 0.01

# 3. A restart: the menu counts the coin and the mark; the workshop starts
# without the burglar, the coin, the mark and the cat's meow.
{
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "11 shot menu_counts"
  echo "12 click 176 344"
  echo '14 waitlog "screen shown: g_selector_screen"'
  echo "24 click 397 335"
  echo '26 waitlog "screen shown: g_workshop_screen"'
  echo "27 click $COIN"
  echo "28 click $CAT"
  echo "40 quit"
} >"$TMP/input.txt"
: >"$LOG"
play_input 400
check "the restarted game exits with 0 (code $code)" test "$code" = 0
check "the menu counts one coin and one mark" \
  test "$(count 'menu: 1 coins, 1 marks')" = 1
check "and shows them under its buttons" \
  expect_shot "$SHOTS/menu_counts.png" menu_counts 2 0.01
check "the burglar does not peek in at once" \
  test "$(count 'workshop: the burglar peeks in')" = 0
check "nothing is found twice" \
  test "$(count 'coin found')-$(count 'the cat meows')" = 0-0
check_summary
