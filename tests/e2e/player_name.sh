#!/usr/bin/env bash
# The player's name, headless: the first start asks it on the main menu,
# the typed name (letters beyond ASCII) is greeted and saved, and the next
# start greets it again without asking. The menu is compared with
# reference pictures.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets
first_start
NAME="Zoë Ångström"

# The dialog (assets/data/scripts/player_name.lua) is 456 x 230, centred;
# its OK button's middle is at 512, 443. The field takes the keys as the
# dialog appears.
# Quitting asks "Leave the house?" (dialogs.lua); Yes is at 404, 423.
OK="512 443"; YES="404 423"; SKY="600 120"
cat >"$TMP/input.txt" <<INPUT
1 waitlog "dialog shown: player_name"
2 move $SKY
3 text "Zoë Ångströmx"
5 key Backspace
7 shot asked
8 click $OK
10 waitlog "player name: $NAME"
10 move $SKY
40 shot greeted
42 quit
44 waitlog "dialog shown: confirm_quit"
45 click $YES
INPUT
play_input
check_clean_run "ends through Quit on the first start"
check "the question shows the typed name, the last letter taken back" \
  expect_shot "$SHOTS/asked.png" asked 2 0.01
check "the menu greets the player" expect_shot "$SHOTS/greeted.png" greeted 2
check "the name is in the save at once" grep -qF "[\"player_name\"] = \"$NAME\"" "$SAVE"

# The next start: greeted without a question.
mv "$LOG" "$TMP/first.log"
rm -rf "$SHOTS"
cat >"$TMP/input.txt" <<INPUT
1 waitlog "player name: $NAME"
2 move $SKY
14 shot again
16 quit
18 waitlog "dialog shown: confirm_quit"
19 click $YES
INPUT
play_input
check "second start: the game ends through Quit (code $code)" test "$code" = 0
check "it reads the name back" grep -qF "player name: $NAME" "$LOG"
check "and asks nothing" test "$(count "dialog shown: player_name")" = 0
check "the menu greets the player again" expect_shot "$SHOTS/again.png" greeted 2

if [ "$failures" -ne 0 ]; then
  echo "--- first log"; cat "$TMP/first.log" || true
  echo "--- log"; cat "$LOG" || true
  echo "--- stderr"; cat "$TMP/stderr"
fi
check_summary
