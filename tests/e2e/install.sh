#!/usr/bin/env bash
# The installed game: `cmake --install` into a throw-away prefix gives an
# executable that finds its assets from any working folder and shows the
# same splash picture and main menu as the built one, and a desktop entry
# that starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/demo_game.sh" "${1:-build}"

PREFIX="$TMP/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$TMP/install.log"

# The same timing as screens.sh, whose reference pictures these are.
cat >"$TMP/input.txt" <<'INPUT'
20 shot studio_full
92 waitlog "screen shown: g_main_screen"
92 move 900 700
122 shot main_menu
INPUT
mkdir -p "$TMP/elsewhere"
set +e
(cd "$TMP/elsewhere" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT=400 \
  HGE_INPUT_SCRIPT="$TMP/input.txt" HGE_SHOT_PREFIX="$TMP/shots/" \
  timeout 120 "$PREFIX/bin/game") >"$TMP/stdout" 2>"$TMP/stderr"
code=$?
set -e

EXPECTED_DIR="$REPO/tests/e2e/expected/screens"

ENTRY="$PREFIX/share/applications/clockmakers-house.desktop"
check "the executable is installed" test -x "$PREFIX/bin/game"
check "the assets are installed" \
  test -f "$PREFIX/share/clockmakers-house/assets/system/all_user_initial_data/config.ini"
check "the desktop entry starts the installed game" \
  grep -qx "Exec=\"$PREFIX/bin/game\"" "$ENTRY"
check "the installed game ran to its frame limit (code $code)" test "$code" = 0
check "no fatal error" test ! -s "$TMP/stderr"
check "the studio picture" expect_shot "$SHOTS/studio_full.png" studio_full
check "the main menu" expect_shot "$SHOTS/main_menu.png" main_menu
check_summary
