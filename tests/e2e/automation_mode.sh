#!/usr/bin/env bash
# The game obeys the automation variables: it stops after the frame limit,
# writes the screenshot a script asks for, logs a bad script line by its
# number, and holds the script at a wait until its log line comes (here
# the bad line's own message, logged at start; the second never comes).
set -euo pipefail
BUILD_DIR="$(cd "$1" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

cat > "$WORK/input.txt" <<'SCRIPT'
# a comment
2 move 512 384
3 click 512 384
4 jump around
5 waitlog "unknown command"
5 shot after_click
6 waitlog "never logged"
7 shot too_late
SCRIPT

HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share" \
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
HGE_FIXED_DELTA=0.02 HGE_FRAME_LIMIT=10 \
HGE_INPUT_SCRIPT="$WORK/input.txt" HGE_SHOT_PREFIX="$WORK/shots/" \
  timeout 120 "$BUILD_DIR/game"

test -s "$WORK/shots/after_click.png" || { echo "no screenshot"; exit 1; }
head -c 8 "$WORK/shots/after_click.png" | grep -q PNG || { echo "not a PNG"; exit 1; }
log="$(find "$WORK/home" -name game.log | head -n 1)"
grep -q "^input script line 4: unknown command 'jump'" "$log" ||
  { echo "bad line not logged"; cat "$log"; exit 1; }
test ! -e "$WORK/shots/too_late.png" || { echo "shot taken past a wait"; exit 1; }
grep -qF 'input script line 7: still waiting for a log line with "never logged"' "$log" ||
  { echo "open wait not logged"; cat "$log"; exit 1; }
echo "automation mode: ok"
