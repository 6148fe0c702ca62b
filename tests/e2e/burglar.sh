#!/usr/bin/env bash
# The burglar at the Workshop's window, played headless: on the first
# visit he peeks in and stays; the mouse over him turns the cursor into the
# gun's sight over his highlight; a shot chases him off, fires the kill
# events and is kept in the save, so that a restarted game's workshop
# starts without him.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets
CONFIG="$TMP/game/assets/system/all_user_initial_data/config.ini"

# 1. Where the location table puts him (a first script that logs it).
cp "$REPO/tests/e2e/data/workshop_pieces.lua" "$TMP/game/"
cp "$CONFIG" "$TMP/config.ini"
sed -i 's|^path_to_first_lua_file=.*|path_to_first_lua_file=workshop_pieces.lua|' \
  "$CONFIG"
: >"$TMP/input.txt"
play_input 5
read -r _ _ BX BY < <(grep -o 'bandit burglar [0-9-]* [0-9-]*' "$LOG") || true
cp "$TMP/config.ini" "$CONFIG"
rm -rf "$USER_DIR"
seed_player
check "the location table places the burglar" test -n "${BY:-}"

# 2. Into the workshop through the selector's card; aim, then shoot.
{
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "12 click 176 344"
  echo '14 waitlog "screen shown: g_selector_screen"'
  echo "24 click 512 360"
  echo '26 waitlog "workshop: the burglar peeks in"'
  echo "27 move 600 20"
  echo "40 shot peeking"
  echo "41 move $BX $BY"
  echo "46 shot aiming"
  echo "48 click $BX $BY"
  echo "50 shot shooting"
  echo "80 shot gone"
  echo "82 quit"
} >"$TMP/input.txt"
play_input 600
check "the game exits with 0 (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"
check "the burglar is chased off once" \
  test "$(count 'workshop: the burglar is chased off')" = 1
check "the shot is no wrong click" \
  test "$(count 'workshop: wrong click')" = 0
check "the save remembers it" grep -qF '["burglar_chased"] = true' "$SAVE"
check "he peeks in at the window" expect_shot "$SHOTS/peeking.png" peeking 2 0.01
check "the sight over his highlight" expect_shot "$SHOTS/aiming.png" aiming 2 0.01
check "the shot's flash" expect_shot "$SHOTS/shooting.png" shooting 2 0.01
check "the window is empty again" expect_shot "$SHOTS/gone.png" gone 2 0.01

# 3. A restart: the workshop starts without him.
{
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "12 click 176 344"
  echo '14 waitlog "screen shown: g_selector_screen"'
  echo "24 click 512 360"
  echo '26 waitlog "screen shown: g_workshop_screen"'
  echo "40 quit"
} >"$TMP/input.txt"
: >"$LOG"
play_input 400
check "the restarted game exits with 0 (code $code)" test "$code" = 0
check "and the burglar does not peek in at once" \
  test "$(count 'workshop: the burglar peeks in')" = 0
check_summary
