#!/usr/bin/env bash
# Videos in the demo, headless with a fixed frame time: the splash plays the
# intro between the title card and the loading screen, to its end or until
# a click skips it, and the study's projector plays its looping film.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh" "${1:-build}"

LOG_NAME="data/Tamsel/The Clockmaker's House/game.log"
run() {  # run NAME FRAME_LIMIT: plays $TMP/NAME.txt, shots under $TMP/NAME/
  local code=0
  rm -rf "$TMP/data"
  seed_player
  expand_input "$TMP/$1.txt"
  (cd "$TMP/game" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT="$2" \
    HGE_INPUT_SCRIPT="$TMP/$1.txt" HGE_SHOT_PREFIX="$TMP/$1/" \
    timeout 120 ./game) >"$TMP/$1.stdout" 2>"$TMP/$1.stderr" || code=$?
  cp "$TMP/$LOG_NAME" "$TMP/$1.log"
  check "$1: the game ran to its frame limit (code $code)" test "$code" = 0
  check "$1: no fatal error" test ! -s "$TMP/$1.stderr"
}
logged() { grep -qF "$2" "$TMP/$1.log"; }
# The frame of each log line is not logged; the order of the lines is.
order() { grep -o -e 'splash video [a-z]*' -e 'screen shown: g_[a-z_]*' "$TMP/$1.log" | tr '\n' ';'; }

# The whole intro: 100 frames at 25 per second take 80 frames of 0.05 s.
# Frame 40 of it (1.6 s) shows the clock with the title fading in; the
# study's projector is shot 20 and 30 frames after the study's line, when
# its film (8 frames a second) has moved on.
cat >"$TMP/whole.txt" <<'INPUT'
1 waitlog "splash video started: assets/video/intro.ogv"
33 shot intro_1_6s
34 waitlog "screen shown: g_main_screen"
34 move 900 700
64 enter_study
66 waitlog "screen shown: g_study_screen"
66 move 900 100
86 shot projector
96 shot projector_later
INPUT
run whole 700
check "the intro at 1.6 s" expect_shot "$TMP/whole/intro_1_6s.png" intro_1_6s 2 0.001
check "the projector in the study" expect_shot "$TMP/whole/projector.png" projector 2 0.001
check "the projector's film moves on" \
  bash -c '! cmp -s "$1" "$2"' _ "$TMP/whole/projector.png" "$TMP/whole/projector_later.png"
check "intro played to its end, then the menu ($(order whole))" \
  test "$(order whole)" = "splash video started;screen shown: g_main_screen;screen shown: g_selector_screen;screen shown: g_loading_screen;screen shown: g_study_screen;"

# A click 10 frames into the intro skips it: the loading screen follows at
# once and the menu comes within 150 frames, where a whole intro would end
# only after about 160 frames.
cat >"$TMP/skip.txt" <<'INPUT'
1 waitlog "splash video started: assets/video/intro.ogv"
10 click 512 384
14 shot after_skip
INPUT
run skip 150
check "the click skipped the intro ($(order skip))" \
  test "$(order skip)" = "splash video started;splash video skipped;screen shown: g_main_screen;"
check "the loading screen right after the skip" \
  expect_shot "$TMP/skip/after_skip.png" after_skip 2 0.001

check_summary
