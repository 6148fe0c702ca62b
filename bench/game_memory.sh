#!/usr/bin/env bash
# Resident memory of the real game, headless: at the main menu and in the
# study (the demo's largest screen so far), each read two seconds after the
# screen has shown. Targets: at most 120 MB at the menu, 250 MB in the
# largest location.
#
#   bench/game_memory.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
# The throw-away game folder, data home and headless drivers of the
# end-to-end tests.
source tests/e2e/lib/demo_game.sh "${1:-build}"
GAME_PID=""
trap 'if [ -n "$GAME_PID" ]; then kill -KILL "$GAME_PID" 2>/dev/null || true; fi; rm -rf "$TMP"' EXIT

# The menu, a pause of 400 frames, Play, the study's card on the episode
# selector, the study, another pause.
cat >"$TMP/input.txt" <<'INPUT'
1 waitlog "screen shown: g_main_screen"
400 click 176 344
401 waitlog "screen shown: g_selector_screen"
460 click 232 360
462 waitlog "screen shown: g_study_screen"
INPUT
(cd "$TMP/game" && HGE_FIXED_DELTA=0.016 HGE_FRAME_LIMIT=1000000 \
  HGE_INPUT_SCRIPT="$TMP/input.txt" exec ./game) >/dev/null 2>&1 &
GAME_PID=$!

# rss_when LINE: resident kB two seconds after the log shows LINE.
rss_when() {
  for _ in $(seq 600); do
    grep -qs "$1" "$LOG" && break
    sleep 0.1
  done
  sleep 2
  awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status"
}
menu_kb="$(rss_when "screen shown: g_main_screen")"
study_kb="$(rss_when "screen shown: g_study_screen")"
printf 'main menu: %d MB resident (target <= 120)\n' $((menu_kb / 1024))
printf 'study:     %d MB resident (target <= 250)\n' $((study_kb / 1024))
