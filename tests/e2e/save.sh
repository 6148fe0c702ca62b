#!/usr/bin/env bash
# The player's save, headless: every value comes back after a quit, an
# unreadable save is set aside and the backup taken instead, and a disk
# that fills up while saving keeps the last good save and says so.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh" "${1:-build}"
mkdir -p "$USER_DIR"

# Reach the main menu, then close the window: the exit handler asks
# "Leave the house?" (assets/data/scripts/dialogs.lua), and its Yes saves
# and ends the game.
cat >"$TMP/input.txt" <<'INPUT'
1 waitlog "screen shown: g_main_screen"
5 quit
6 waitlog "dialog shown: confirm_quit"
7 click 404 423
INPUT
run() {  # run NAME: plays the input once; stdout/stderr in $TMP/NAME.*
  (cd "$TMP/game" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT=280 \
    HGE_INPUT_SCRIPT="$TMP/input.txt" timeout 120 ./game) \
    >"$TMP/$1.out" 2>"$TMP/$1.err" || true
}
has() { grep -qF -- "$1" "$2"; }

# 1. Values plain Lua text cannot hold come back exactly. The first save
# is in the old spelling (nan and infinity as the C library prints them).
cat >"$SAVE" <<'OLD'
return {
  ["money"] = 12,
  ["odd"] = -nan,
  ["far"] = inf,
  ["found"] = { ["study"] = { ["1"] = 5 } },
  ["numbers"] = { 10, 20, 30 },
  ["flags"] = { [true] = "on", [false] = "off" },
  ["big"] = 9007199254740991,
  ["tenth"] = 0.1,
}
OLD
cp "$SAVE" "$TMP/first_save"
run round_trip
check "no fatal error" test ! -s "$TMP/round_trip.err"
check "nan is written so that it loads again" has '["odd"] = 0/0' "$SAVE"
check "infinity too" has '["far"] = 1/0' "$SAVE"
check "array keys stay numbers" has '[3] = 30' "$SAVE"
check "boolean keys are kept" has '[true] = "on"' "$SAVE"
check "long integers keep every digit" has '["big"] = 9007199254740991' "$SAVE"
check "fractions keep every digit" has '["tenth"] = 0.10000000000000001' "$SAVE"
check "the previous save is the backup" cmp -s "$TMP/first_save" "$SAVE.bak"
cp "$SAVE" "$TMP/second_save"
run again
check "saving what was loaded changes nothing" cmp -s "$TMP/second_save" "$SAVE"

# 2. A save that is a program, not data, never runs: the game starts,
# sets the file aside and takes the backup.
echo 'return { money = 7, episode = "1" }' >"$SAVE.bak"
echo 'while true do end' >"$SAVE"
run hostile
check "the game reached the menu" has "screen shown: g_main_screen" "$LOG"
check "the log names the unreadable save" has "save.tbl is unreadable ('return' expected at byte 1); kept as save.tbl.broken" "$LOG"
check "and the backup it took" has "save: progress restored from save.tbl.bak" "$LOG"
check "the broken file is kept for the player" has "while true do end" "$SAVE.broken"
check "the progress of the backup was saved again" has '["money"] = 7' "$SAVE"

# 3. A disk that fills up while saving: the write fails, the last good save
# stays as it was, no temporary file is left and the player is told. A
# file-size limit stands in for the full disk (the signal it raises is
# ignored, so writes fail as they would with ENOSPC).
rm -f "$SAVE.bak" "$SAVE.broken"
{
  echo 'return {'
  printf '  ["letters"] = "%s",\n' "$(head -c 600000 /dev/zero | tr '\0' x)"
  echo '  ["money"] = 3,'
  echo '}'
} >"$SAVE"
cp "$SAVE" "$TMP/large_save"
(cd "$TMP/game" && trap '' XFSZ && ulimit -f 400 &&
  HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT=280 HGE_INPUT_SCRIPT="$TMP/input.txt" \
  timeout 120 ./game) >"$TMP/full.out" 2>"$TMP/full.err" || true
check "the player is told the progress was not saved" \
  has "Your progress could not be saved" "$TMP/full.err"
check "the log says why" has "save: could not write save.tbl" "$LOG"
check "the last good save is untouched" cmp -s "$TMP/large_save" "$SAVE"
check "no temporary file is left" \
  test -z "$(find "$USER_DIR" -name 'save.tbl*' ! -name save.tbl)"

if [ "$failures" -ne 0 ] || [ -n "${SHOW:-}" ]; then
  echo "--- log"; cat "$LOG" || true
  for f in "$TMP"/*.err; do echo "--- $f"; cat "$f"; done
fi
check_summary
