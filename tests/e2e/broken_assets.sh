#!/usr/bin/env bash
# Broken content, headless: one file of each kind is broken in several ways
# (cut short, emptied, overwritten with garbage, given absurd header values,
# given values of the wrong type) in a fresh copy of the demo, and the game
# is played from the menu into the study and closed. Every case must end by
# itself with exit code 0, with no signal and no sanitizer report, log the
# line that names the problem, and leave the player's save and config.ini
# as they were. Run with the sanitizer build's folder, this is the
# sanitizer run the hardening asks for; ctest runs it in both builds.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh" "${1:-build}"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

GAME="$TMP/game"

# Menu, a click on Play, the study's card on the episode selector, the
# study, then the window closes. Cases whose screen never shows run into
# the frame limit instead.
cat >"$TMP/input.txt" <<'INPUT'
1 waitlog "screen shown: g_main_screen"
10 move 176 344
12 down 176 344
14 up 176 344
15 waitlog "screen shown: g_selector_screen"
25 click 232 360
27 waitlog "screen shown: g_study_screen"
40 quit
INPUT

# Ways to break a file.
cut_short() { truncate -s "$(($(stat -c %s "$1") / 2))" "$1"; }
emptied() { : >"$1"; }
garbage() { head -c 4096 /dev/zero | tr '\0' '\377' >"$1"; printf '\x00garbage\n{{{[[[=' >>"$1"; }
# The width and height of a PNG's header set to 2^31 - 1.
huge_png() { printf '\x7f\xff\xff\xff\x7f\xff\xff\xff' | dd of="$1" bs=1 seek=16 conv=notrunc status=none; }
# Numbers where a script table wants text, text where it wants numbers.
wrong_types() { sed -i -E 's/= *"([^"]*)"/= 12345/; s/= *(-?[0-9]+(\.[0-9]+)?)/= "not a number"/' "$1"; }
# Every number of a particle or font description made absurd.
huge_numbers() { sed -i -E 's/[0-9]+/99999999999/g' "$1"; }

SAVE_TEXT='return {
  ["money"] = 12,
  ["player_name"] = "",
  ["found"] = { ["study"] = { ["1"] = 5 } },
}'

# case_ NAME FILE BREAK GOES_ON EXPECTED_LOG_TEXT: GOES_ON "on" when the
# study must still be reached, "stops" when the text is a fatal error that
# ends the game with its message (the message box is stderr here);
# EXPECTED_LOG_TEXT is a fixed string,
# empty when the file still serves (a cut sound keeps what it has).
case_() {
  local name="$1" file="$2" break_with="$3" goes_on="$4" expected="$5"
  rm -rf "$GAME/assets" "$TMP/data"
  cp -r "$REPO/assets" "$GAME/assets"
  cp "$REPO/tests/e2e/data/menu_splash.lua" "$GAME/"
  sed -i -e 's|^lua_file=.*|lua_file=menu_splash.lua|' \
    -e 's|^fade_time=.*|fade_time=0.25|' \
    "$GAME/assets/system/all_user_initial_data/config.ini"
  mkdir -p "$USER_DIR"
  cp "$GAME/assets/system/all_user_initial_data/config.ini" "$USER_DIR/"
  printf '%s\n' "$SAVE_TEXT" >"$USER_DIR/save.tbl"
  "$break_with" "$GAME/assets/$file"

  local code
  set +e
  (cd "$GAME" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT=400 \
    HGE_INPUT_SCRIPT="$TMP/input.txt" timeout 120 ./game) \
    >"$TMP/out" 2>"$TMP/err"
  code=$?
  set -e
  local log="$USER_DIR/game.log"
  check "$name: exits by itself with 0 (code $code)" test "$code" = 0
  check "$name: no sanitizer report" \
    bash -c "! grep -qE 'Sanitizer|runtime error' '$TMP/err'"
  if [ -n "$expected" ]; then
    check "$name: logs \"$expected\"" grep -qaF -- "$expected" "$log"
  fi
  if [ "$goes_on" = on ]; then
    check "$name: the study is reached" grep -qa "screen shown: g_study_screen" "$log"
    check "$name: without a fatal error" test ! -s "$TMP/err"
  else
    check "$name: a fatal error reaches the message box" grep -qa "^Exception: " "$TMP/err"
  fi
  check "$name: the save keeps its values" grep -qF '["money"] = 12' "$USER_DIR/save.tbl"
  check "$name: config.ini is intact" grep -qx "version=0.1" "$USER_DIR/config.ini"
}

P=data/pictures S=system/font A=audio
case_ "picture cut short" $P/study_background.png cut_short on \
  "Can't load texture assets/$P/study_background.png: outofdata"
case_ "picture emptied" $P/study_motion.png emptied on \
  "Can't load texture assets/$P/study_motion.png: empty file"
case_ "picture of garbage" $P/study_window.png garbage on \
  "Can't load texture assets/$P/study_window.png: unknown image type"
case_ "picture of 2^31 pixels a side" $P/main_background.png huge_png on \
  "Can't load texture assets/$P/main_background.png: too large"
case_ "font cut short" $S/font_normal.fnt cut_short on ""
case_ "font of garbage" $S/font_title.fnt garbage on \
  "Font assets/$S/font_title.fnt has incorrect format."
case_ "font with absurd numbers" $S/font_normal.fnt huge_numbers on ""
case_ "sound cut short" $A/sound/click.wav cut_short on ""
case_ "music emptied" $A/music/calm.ogg emptied on \
  "Can't load stream assets/$A/music/calm.ogg: not an Ogg Vorbis stream"
case_ "ambient set of garbage" $A/environmental/room1.ini garbage on ""
case_ "resource script of garbage" data/res/dynamic.res garbage on ""
case_ "particle description cut short" particles/sparks.psi cut_short on ""
case_ "video cut short" video/projector.ogv cut_short on ""
case_ "video of garbage" video/projector.ogv garbage on \
  "WARNING: video assets/video/projector.ogv:"
case_ "string table of garbage" data/strings/strings_en.txt garbage on \
  "String table assets/data/strings/strings_en.txt has incorrect format."
# The sound the study's clock hand keeps step with must play.
case_ "synchronised sound of garbage" $A/sound/clock_ticking.ogg garbage stops \
  "error channel g_hge->Channel_IsPlaying(m_hChannel)"
case_ "sound table of garbage" $A/sound/effects.ini garbage stops \
  "can't parse 'assets/$A/sound/effects.ini' line: 1"
case_ "resource script cut short" data/res/static.res cut_short stops \
  "anim is NULL."
case_ "particle file of garbage" particles/dust_loop.ptc garbage stops \
  "WARNING: broken particle file 'assets/particles/dust_loop.ptc': not a particle file"
case_ "particle file cut short" particles/glow_trail.ptc cut_short stops \
  "WARNING: broken particle file 'assets/particles/glow_trail.ptc': truncated in colour keys"
case_ "screen script with values of the wrong type" data/scripts/screen_study.lua wrong_types stops \
  "attempt to perform arithmetic on local 'PIVOT_X' (a string value)"

check_summary
