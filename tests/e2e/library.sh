#!/usr/bin/env bash
# The Library, the demo's image-mode location, played headless: opened from
# the episode selector's card of a save whose workshop is done; six slots
# with the objects' pictures, every piece clicked where the location table
# puts it, in the list's order, each found object's slot shrinking away
# while the next waiting one slides in; the completion recorded in the
# save, and the Attic's card opened by it; after a restart the library is
# still complete.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets
# The room-complete dialog's Continue button.
CONTINUE="404 448"

# 1. The pieces' positions, as the location table gives them.
play_first_script library_pieces.lua
grep -o 'piece [a-z_0-9]* [0-9-]* [0-9-]*' "$LOG" >"$TMP/pieces.txt" || true
DRAWER=$(grep -o 'drawer [0-9-]* [0-9-]*' "$LOG" | awk '{print $2, $3}')
rm -rf "$USER_DIR"
check "the location table names 14 pieces" test "$(wc -l <"$TMP/pieces.txt")" = 14
check "and the drawer" test -n "$DRAWER"

# 2. Play from a save whose workshop is done: menu, the selector's Library
# card, the library. One wrong click on the rug; the desk's drawer pulled
# open (a right click: the spectacles lie in it); then each piece, 3 s apart
# so that no piece in flight covers the next one and the slot of the next
# object is there before it is clicked. After the seventh piece the
# game waits 5 s, the first six objects gone, for the picture of the list
# on its way.
mkdir -p "$USER_DIR"
echo 'return { player_name = "", rooms_done = { workshop = true } }' >"$SAVE"
PLAY="176 344"; CARD="627 335"; RUG="520 650"
{
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "12 click $PLAY"
  echo '14 waitlog "screen shown: g_selector_screen"'
  echo "24 click $CARD"
  echo '26 waitlog "screen shown: g_library_screen"'
  echo "27 move 600 20"
  echo "34 shot start"
  echo "36 click $RUG"
  echo "38 click $DRAWER"
  frame=40; n=0
  while read -r _ id x y; do
    echo "$frame click $x $y   # $id"
    frame=$((frame + 60)); n=$((n + 1))
    if [ "$n" = 7 ]; then
      echo "$((frame + 40)) move 600 20"
      echo "$((frame + 40)) shot midway"
      frame=$((frame + 100))
    fi
  done <"$TMP/pieces.txt"
  echo "$frame waitlog \"location complete: g_library_screen\""
  echo "$((frame + 1)) waitlog \"dialog shown: room_complete\""
  echo "$((frame + 2)) move 600 20"
  echo "$((frame + 30)) shot room_complete"
  echo "$((frame + 32)) click $CONTINUE"
  echo "$((frame + 34)) move 600 20"
  echo "$((frame + 60)) shot done"
  echo "$((frame + 62)) quit"
} >"$TMP/input.txt"
play_input 2500
check_clean_run "exits with Quit"
check "every piece was taken ($(count 'library: found'))" \
  test "$(count 'library: found')" = 14
check "the drawer opened once" test "$(count 'library: the drawer opens')" = 1
check "fifteen right clicks (the drawer's too) and the one wrong one" \
  test "$(count 'library: right click')-$(count 'library: wrong click')" = 15-1
check "the five waiting objects slid into the list" \
  test "$(grep -o 'library: slot for [a-z]*' "$LOG" | tr '\n' ';')" = \
  "library: slot for candlesticks;library: slot for scroll;library: slot for chessmen;library: slot for pipe;library: slot for map;"
check "the location is complete once" \
  test "$(count 'location complete: g_library_screen')" = 1
check "the room and the first six objects in their slots" \
  expect_shot "$SHOTS/start.png" start 2 0.01
check "six objects gone, the five waiting ones slid in, x2 on two" \
  expect_shot "$SHOTS/midway.png" midway 2 0.01
check "the room-complete dialog over the finished room" \
  expect_shot "$SHOTS/room_complete.png" room_complete 2 0.01
check "an empty list at the end" expect_shot "$SHOTS/done.png" done 2 0.01
for id in quill inkwell spectacles hourglass letter teacup candlesticks \
          scroll chessmen pipe map; do
  grep -q "\\[\"$id\"\\] = \"\"" "$SAVE" || echo "  not in the save: $id"
done >"$TMP/missing.txt"
check "the save records all eleven objects" test ! -s "$TMP/missing.txt"
check "the save opens the attic's card" grep -qF '["library"] = true' "$SAVE"
check "and keeps the workshop done" grep -qF '["workshop"] = true' "$SAVE"

# 3. Restart and come back: the found objects are not listed again, the
# list is empty and the library complete at once.
{
  echo '1 waitlog "screen shown: g_main_screen"'
  echo "12 click $PLAY"
  echo '14 waitlog "screen shown: g_selector_screen"'
  echo "24 click $CARD"
  echo '26 waitlog "screen shown: g_library_screen"'
  echo "27 move 600 20"
  echo "40 shot restored"
  echo "42 quit"
} >"$TMP/input.txt"
mv "$LOG" "$TMP/first.log"
play_input 400
check_clean_run "exits with Quit after the restart"
check "the restored library is complete at once" \
  test "$(count 'location complete: g_library_screen')" = 1
check "with no object left on the field or in the list" \
  expect_shot "$SHOTS/restored.png" done 2 0.01

if [ "$failures" -ne 0 ]; then
  echo "--- log"; tail -40 "$LOG" || true
  echo "--- stderr"; cat "$TMP/stderr"
fi
check_summary
