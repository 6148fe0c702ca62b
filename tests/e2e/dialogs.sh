#!/usr/bin/env bash
# The demo's dialogs played headless: Escape in the study opens the pause
# menu, its Quit asks "Leave the house?" over it, No keeps the game and the
# pause menu, Resume closes it and gives the keys back to the room, and a
# second round's Yes saves and ends the game. The screens are compared with
# reference pictures; the steps with the log.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh"
use_quick_menu_assets

# Places from assets/data/scripts/dialogs.lua and screen_main.lua: the
# dialogs are 456 px wide and centred; the pause menu (300 px high) has its
# buttons centred across it, 64 px apart; the question (190 px high) has
# Yes and No side by side. Each point is the middle of its button.
RESUME="512 362"; PAUSE_QUIT="512 490"
YES="404 423"; NO="620 423"
SKY="600 30"

# 0.05 s a frame, 0.25 s screen fades, 0.5 s dialog fades: a dialog logs
# "dialog shown" once it is fully shown, "dialog closed" once it has gone.
cat >"$TMP/input.txt" <<INPUT
1 waitlog "screen shown: g_main_screen"
10 enter_study
12 waitlog "screen shown: g_study_screen"
12 move $SKY
24 key Escape
26 waitlog "dialog shown: pause"
27 shot pause
28 click $PAUSE_QUIT
30 waitlog "dialog shown: confirm_quit"
31 shot confirm
32 click $NO
34 waitlog "quit: cancelled"
46 shot after_no
48 click $RESUME
50 waitlog "dialog closed: pause"
51 move $SKY
52 shot resumed
54 key Escape
56 waitlog "dialog shown: pause"
57 click $PAUSE_QUIT
59 waitlog "dialog shown: confirm_quit"
60 click $YES
70 shot after_yes
INPUT
play_input

check_clean_run "exits with 0"
check "Escape opened the pause menu twice" test "$(count "dialog shown: pause")" = 2
check "Quit asked twice" test "$(count "dialog shown: confirm_quit")" = 2
check "No kept the game" test "$(count "quit: cancelled")" = 1
check "Yes ended it" test "$(count "quit: confirmed")" = 1
check "the player's progress was saved on the way out" test -s "$USER_DIR/save.tbl"
check "the game ended at Yes (no later shot)" test ! -e "$SHOTS/after_yes.png"

# The study moves (pendulum, moth, film, dust) under the dimming, and its
# minute hand follows its ticking sound in real time: a channel may differ
# by 2 on up to 0.4 % of the pixels, as for the study in menu.sh.
check "the pause menu over the dimmed study" \
  expect_shot "$SHOTS/pause.png" pause 2 0.004
check "the question over the pause menu, dimmed twice" \
  expect_shot "$SHOTS/confirm.png" confirm 2 0.004
check "after No the pause menu is back on top" \
  expect_shot "$SHOTS/after_no.png" after_no 2 0.004
check "after Resume the study is undimmed" \
  expect_shot "$SHOTS/resumed.png" resumed 2 0.004
check_summary
