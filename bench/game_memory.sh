#!/usr/bin/env bash
# Resident memory of the real game, headless: at the main menu and in each
# room of the demo in turn (the rooms stay loaded once visited, so the last
# reading is the most the demo holds), each read two seconds after the
# screen has shown.
# Targets: at most 120 MB at the menu, 250 MB in the largest room.
#
#   bench/game_memory.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
# The throw-away game folder, data home and headless drivers of the
# end-to-end tests.
source tests/e2e/lib/demo_game.sh "${1:-build}"
GAME_PID=""
trap 'if [ -n "$GAME_PID" ]; then kill -KILL "$GAME_PID" 2>/dev/null || true; fi; rm -rf "$TMP"' EXIT

# A player who has opened every room.
echo 'return { player_name = "", rooms_done = { workshop = true,
  library = true, attic = true }, found = { g_library_screen = {
  founded_door_items = { attic_hatch = "" } } } }' >"$SAVE"

# The menu and a pause of 400 frames; then each room: Play, the room's
# card on the episode selector (past its fade-in), a pause in the room and
# its Back button, which leads to the menu again.
ROOMS="workshop:397 library:627 attic:857 study:167"
{
  echo '1 waitlog "screen shown: g_main_screen"'
  frame=400
  for room in $ROOMS; do
    echo "$frame click 176 344"
    echo "$((frame + 2)) waitlog \"screen shown: g_selector_screen\""
    echo "$((frame + 120)) click ${room#*:} 335"
    echo "$((frame + 122)) waitlog \"screen shown: g_${room%%:*}_screen\""
    echo "$((frame + 320)) click 106 732"
    echo "$((frame + 322)) waitlog \"screen shown: g_main_screen\""
    frame=$((frame + 440))
  done
} >"$TMP/input.txt"
(cd "$TMP/game" && HGE_FIXED_DELTA=0.016 HGE_FRAME_LIMIT=1000000 \
  HGE_INPUT_SCRIPT="$TMP/input.txt" exec ./game) >/dev/null 2>&1 &
GAME_PID=$!

# rss_when LINE: resident kB two seconds after the log shows LINE.
rss_when() {
  for _ in $(seq 600); do
    grep -qs "$1" "$LOG" && break
    sleep 0.1
  done
  if ! grep -qs "$1" "$LOG"; then
    echo "never reached: $1" >&2
    exit 1
  fi
  sleep 2
  awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status"
}
menu_kb="$(rss_when "screen shown: g_main_screen")"
printf 'main menu: %4d MB resident (target <= 120)\n' $((menu_kb / 1024))
largest=0
for room in $ROOMS; do
  kb="$(rss_when "screen shown: g_${room%%:*}_screen")"
  printf '%-9s  %4d MB resident\n' "${room%%:*}:" $((kb / 1024))
  largest=$((kb > largest ? kb : largest))
done
printf 'largest reading in a room: %d MB resident (target <= 250)\n' $((largest / 1024))
