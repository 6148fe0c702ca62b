#!/usr/bin/env bash
# The camera on the Library's desk, played headless: with the desk's drawer
# pulled open (the spectacles in it can be found then), one click flashes
# the screen and shows three of the six objects in the slots as photos; a
# click on each of the six objects' places finds exactly the photographed
# ones (the photos take every click on the room while they show), and the
# photos fade out after their delay.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

# 1. Where the location table puts the camera and the first six pieces.
play_first_script library_pieces.lua
grep -o 'piece [a-z_0-9]* [0-9-]* [0-9-]*' "$LOG" | head -6 >"$TMP/shown.txt" || true
CAMERA=$(grep -o 'casual library_camera [0-9-]* [0-9-]*' "$LOG" | awk '{print $3, $4}')
DRAWER=$(grep -o 'drawer [0-9-]* [0-9-]*' "$LOG" | awk '{print $2, $3}')
rm -rf "$USER_DIR"
check "the table places the camera, the drawer and six objects in the slots" \
  test -n "$CAMERA" -a -n "$DRAWER" -a "$(wc -l <"$TMP/shown.txt")" = 6

# 2. From a save whose workshop is done: the drawer, the camera, then each
# shown object's place once while the photos show.
mkdir -p "$USER_DIR"
echo 'return { player_name = "", rooms_done = { workshop = true } }' >"$SAVE"
{
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "12 click 176 344"
  echo '14 waitlog "screen shown: g_selector_screen"'
  echo "24 click 627 335"
  echo '26 waitlog "screen shown: g_library_screen"'
  echo "34 click $DRAWER"
  echo "46 click $CAMERA"
  echo "47 move 600 20"
  echo "56 shot flash"
  echo "96 shot photos"
  frame=98
  while read -r _ id x y; do
    echo "$frame click $x $y   # $id"
    frame=$((frame + 2))
  done <"$TMP/shown.txt"
  echo "$((frame + 1)) move 600 20"
  echo "$((frame + 100)) shot after"
  echo "$((frame + 102)) quit"
} >"$TMP/input.txt"
play_input 600
check_clean_run "exits with Quit"
check "the camera flashes once" test "$(count 'library: the camera flashes')" = 1
check "the three photographed objects are found" \
  test "$(count 'library: found')" = 3
check "the other three clicks hit no photo and are wrong" \
  test "$(count 'library: wrong click')" = 3
check "the flash over the room" expect_shot "$SHOTS/flash.png" flash 2 0.01
check "three photos over the room" expect_shot "$SHOTS/photos.png" photos 2 0.01
check "the photos are gone, three slots taken" \
  expect_shot "$SHOTS/after.png" after 2 0.01
check_summary
