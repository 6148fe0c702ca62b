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
