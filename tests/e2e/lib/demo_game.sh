# Shared by the end-to-end scripts that run the demo headless. Source it
# with the build folder: BUILD and REPO (the repository root, the current
# folder) are set, TMP is a throw-away folder removed on exit, and
# $TMP/game holds the built executable beside a link to the repository's
# assets, with the data home and runtime folder under $TMP. The video and
# audio drivers are SDL's offscreen and dummy ones.
BUILD="$(cd "${1:-build}" && pwd)"
REPO="$(pwd)"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$TMP/run" XDG_DATA_HOME="$TMP/data"
mkdir -p "$XDG_RUNTIME_DIR" "$TMP/game"
cp "$BUILD/game" "$TMP/game/game"
ln -s "$REPO/assets" "$TMP/game/assets"

# The demo asks a new player's name on the menu of the first start. The
# tests play an old hand, who has answered with no name (no question, no
# greeting): seed_player writes that save (again after a test emptied the
# data home); the tests of the question itself call first_start.
USER_DIR="$TMP/data/Tamsel/The Clockmaker's House"
seed_player() {
  mkdir -p "$USER_DIR"
  echo 'return { player_name = "" }' >"$USER_DIR/save.tbl"
}
first_start() { rm -f "$USER_DIR/save.tbl"; }
seed_player

# Replaces the link with a copy of the assets that goes straight from the
# loading screen to the menu (tests/e2e/data/menu_splash.lua) and fades in
# 0.25 s, for the tests that play the menu and the screens behind it.
use_quick_menu_assets() {
  rm "$TMP/game/assets"
  cp -r "$REPO/assets" "$TMP/game/assets"
  cp "$REPO/tests/e2e/data/menu_splash.lua" "$TMP/game/"
  sed -i -e 's|^lua_file=.*|lua_file=menu_splash.lua|' \
    -e 's|^fade_time=.*|fade_time=0.25|' \
    "$TMP/game/assets/system/all_user_initial_data/config.ini"
}

# The input scripts' way into the study: a line "FRAME enter_study" clicks
# the menu's Play, waits for the episode selector and clicks the study's
# card there 30 frames (1.5 s, past a 1 s fade-in) later; the frames of
# the lines after it move on by 30.
expand_input() {  # expand_input [FILE], default $TMP/input.txt
  local file="${1:-$TMP/input.txt}"
  awk -v shift=30 '
    $2 == "enter_study" {
      print $1 " click 176 344"
      print $1 + 2 " waitlog \"screen shown: g_selector_screen\""
      print $1 + shift " click 232 360"
      offset += shift
      next
    }
    $1 ~ /^[0-9]+$/ { $1 = $1 + offset }
    { print }
  ' "$file" >"$file.expanded" && mv "$file.expanded" "$file"
}

# Plays a few frames with a test-only first script of tests/e2e/data/, one
# that logs where a location table puts things so that the test can click
# the true positions; the log stays in $LOG, and the demo's own first
# script is back afterwards. Needs use_quick_menu_assets (a copy of the
# assets, whose configuration may change).
play_first_script() {  # play_first_script FILE
  local config="$TMP/game/assets/system/all_user_initial_data/config.ini"
  if [ -L "$TMP/game/assets" ]; then
    echo "play_first_script needs use_quick_menu_assets" >&2
    exit 1
  fi
  cp "$REPO/tests/e2e/data/$1" "$TMP/game/"
  cp "$config" "$TMP/config.ini"
  sed -i "s|^path_to_first_lua_file=.*|path_to_first_lua_file=$1|" "$config"
  : >"$TMP/input.txt"
  play_input 5
  cp "$TMP/config.ini" "$config"
}

# Plays $TMP/input.txt once at 0.05 s a frame for at most FRAME_LIMIT
# frames (default 1000), screenshots under $TMP/shots/. The exit code is in
# $code, the output in $TMP/stdout and $TMP/stderr.
play_input() {  # play_input [FRAME_LIMIT]
  expand_input
  set +e
  (cd "$TMP/game" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT="${1:-1000}" \
    HGE_INPUT_SCRIPT="$TMP/input.txt" HGE_SHOT_PREFIX="$TMP/shots/" \
    timeout 120 ./game) >"$TMP/stdout" 2>"$TMP/stderr"
  code=$?
  set -e
}

# What the scripts check: the game's log and save, its screenshots, and
# numbered checks against logs and reference pictures.
LOG="$USER_DIR/game.log"
SAVE="$USER_DIR/save.tbl"
SHOTS="$TMP/shots"
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"
source "$(dirname "${BASH_SOURCE[0]}")/shots.sh"
count() { grep -c -- "$1" "$LOG" || true; }

# The checks after a play that should end cleanly: the exit code, nothing
# on stderr, no input-script wait left open. HOW says how the game ends.
check_clean_run() {  # check_clean_run HOW
  check "the game $1 (code $code)" test "$code" = 0
  check "no fatal error" test ! -s "$TMP/stderr"
  check "no input-script wait was left hanging" \
    test "$(count "still waiting for a log line")" = 0
}
