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

# Plays $TMP/input.txt once at 0.05 s a frame for at most FRAME_LIMIT
# frames (default 1000), screenshots under $TMP/shots/. The exit code is in
# $code, the output in $TMP/stdout and $TMP/stderr.
play_input() {  # play_input [FRAME_LIMIT]
  set +e
  (cd "$TMP/game" && HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT="${1:-1000}" \
    HGE_INPUT_SCRIPT="$TMP/input.txt" HGE_SHOT_PREFIX="$TMP/shots/" \
    timeout 120 ./game) >"$TMP/stdout" 2>"$TMP/stderr"
  code=$?
  set -e
}
