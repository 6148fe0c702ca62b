#!/usr/bin/env bash
# Start-up of the real executable, headless, in a throw-away game folder,
# data home and runtime folder: first run, configuration reset, version
# change, a second copy, and the fatal-error texts of broken set-ups.
set -euo pipefail
BUILD="$(cd "${1:-build}" && pwd)"
REPO="$(pwd)"
TMP="$(mktemp -d)"
FIRST_PID=""
cleanup() {
  if [ -n "$FIRST_PID" ]; then kill -KILL "$FIRST_PID" 2>/dev/null || true; fi
  rm -rf "$TMP"
}
trap cleanup EXIT

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HGE_FRAME_LIMIT=3
unset DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$TMP/run"
mkdir -p "$XDG_RUNTIME_DIR"

source "$(dirname "${BASH_SOURCE[0]}")/lib/check.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/shots.sh"
absent() {  # absent TEXT FILE...: no file holds TEXT
  ! grep -q "$@"
}
no_file() {  # no_file GLOB
  ! compgen -G "$1" >/dev/null
}
has_file() {  # has_file GLOB
  compgen -G "$1" >/dev/null
}

# A game folder: the executable beside an assets folder (a link to the
# repository's, or a copy to break).
make_game() {  # make_game NAME [copy]
  local dir="$TMP/$1"
  mkdir -p "$dir"
  cp "$BUILD/game" "$dir/game"
  if [ "${2:-}" = copy ]; then cp -r "$REPO/assets" "$dir/assets"
  else ln -s "$REPO/assets" "$dir/assets"; fi
  echo "$dir"
}
run() {  # run GAME_DIR DATA_HOME → exit code in $code, stderr in $TMP/stderr
  set +e
  XDG_DATA_HOME="$2" timeout 60 "$1/game" >"$TMP/stdout" 2>"$TMP/stderr" </dev/null
  code=$?
  set -e
}

GAME="$(make_game game)"
DATA="$TMP/data"
USER_DIR="$DATA/Tamsel/The Clockmaker's House"
INITIAL="$REPO/assets/system/all_user_initial_data/config.ini"

# First run: the user folder and its config.ini appear, the log tells.
run "$GAME" "$DATA"
check "first run exits with 0" test "$code" = 0
check "user folder holds a copy of config.ini" cmp -s "$INITIAL" "$USER_DIR/config.ini"
check "log names the build" grep -q "^exe version: " "$USER_DIR/game.log"
check "log names the config version" grep -qx "Config version: 0.1" "$USER_DIR/game.log"
check "missing pack is one log line" test "$(grep -c 'assets.pak' "$USER_DIR/game.log")" = 1
check "passphrase never logged" absent tulvimex "$USER_DIR/game.log" "$TMP/stderr"

# Without a save file the configuration is fresh at every start.
echo "; changed by the player" >>"$USER_DIR/config.ini"
run "$GAME" "$DATA"
check "config.ini reset while there is no save" cmp -s "$INITIAL" "$USER_DIR/config.ini"
echo "return {}" >"$USER_DIR/save.tbl"
echo "; changed by the player" >>"$USER_DIR/config.ini"
run "$GAME" "$DATA"
check "config.ini kept once a save exists" grep -q "changed by the player" "$USER_DIR/config.ini"

# A changed version moves the saves into a backup and resets config.ini.
sed -i 's/^version=.*/version=0.0.9/' "$USER_DIR/config.ini"
echo "return { money = 5 }" >"$USER_DIR/save.tbl"
echo "return {}" >"$USER_DIR/profile.tbl"
run "$GAME" "$DATA"
check "version change exits with 0" test "$code" = 0
check "saves moved to the backup" test -f "$USER_DIR/backup_version_0.0.9/save.tbl" -a -f "$USER_DIR/backup_version_0.0.9/profile.tbl"
check "backup keeps the save's content" grep -q "money = 5" "$USER_DIR/backup_version_0.0.9/save.tbl"
check "no save left in the user folder" test ! -e "$USER_DIR/profile.tbl"
check "config.ini reset after version change" grep -qx "version=0.1" "$USER_DIR/config.ini"

# A second copy of a running game exits at once and creates nothing.
rm "$USER_DIR/game.log"
(XDG_DATA_HOME="$DATA" HGE_FRAME_LIMIT=0 exec "$GAME/game" >/dev/null 2>&1) &
FIRST_PID=$!
for _ in $(seq 100); do
  grep -qs "Config version" "$USER_DIR/game.log" && break
  sleep 0.1
done
# Paused, the first copy cannot take the request before we see it.
kill -STOP "$FIRST_PID"
log_before="$(cat "$USER_DIR/game.log")"
rm "$USER_DIR/config.ini"
run "$GAME" "$DATA"
check "second copy exits with 0" test "$code" = 0
check "second copy writes no log" test "$(cat "$USER_DIR/game.log")" = "$log_before"
check "second copy copies no config.ini" test ! -e "$USER_DIR/config.ini"
# Another data home is another player: its copy runs.
HGE_FRAME_LIMIT=3 run "$GAME" "$TMP/data2"
check "copy for another data home runs" test -f "$TMP/data2/Tamsel/The Clockmaker's House/game.log"
check "second copy leaves a raise request" has_file "$XDG_RUNTIME_DIR/*.raise"
kill -CONT "$FIRST_PID"
for _ in $(seq 50); do
  no_file "$XDG_RUNTIME_DIR/*.raise" && break
  sleep 0.1
done
check "first copy took the raise request" no_file "$XDG_RUNTIME_DIR/*.raise"
check "first copy still runs" kill -0 "$FIRST_PID"
kill -KILL "$FIRST_PID"; wait "$FIRST_PID" 2>/dev/null || true; FIRST_PID=""

# Broken set-ups: the fatal texts reach the log (when there is one) and
# the message box (stderr here), and the exit code stays 0.
BROKEN="$(make_game broken copy)"
B_DATA="$TMP/broken_data"
B_DIR="$B_DATA/Tamsel/The Clockmaker's House"
B_INITIAL="$BROKEN/assets/system/all_user_initial_data/config.ini"

sed -i 's|^path_to_first_lua_file=.*|path_to_first_lua_file=assets/data/scripts/missing.lua|' "$B_INITIAL"
run "$BROKEN" "$B_DATA"
check "missing first script exits with 0" test "$code" = 0
check "missing first script logged" grep -q "can't find file: 'assets/data/scripts/missing.lua'" "$B_DIR/game.log"
check "missing first script in the message box" grep -q "^Exception: .*can't find file: 'assets/data/scripts/missing.lua'" "$TMP/stderr"

rm -rf "$B_DATA"
mv "$BROKEN/assets/system/font/font.fnt" "$TMP/font.fnt"
run "$BROKEN" "$B_DATA"
check "missing system font exits with 0" test "$code" = 0
check "missing system font logged" grep -q "not found system font file: assets/system/font/font.fnt" "$B_DIR/game.log"
mv "$TMP/font.fnt" "$BROKEN/assets/system/font/font.fnt"

rm -rf "$B_DATA"
echo "this is not lua (" >"$BROKEN/assets/data/scripts/broken.lua"
sed -i 's|^path_to_first_lua_file=.*|path_to_first_lua_file=assets/data/scripts/broken.lua|' "$B_INITIAL"
run "$BROKEN" "$B_DATA"
check "first script with a syntax error exits with 0" test "$code" = 0
check "syntax error logged" grep -q "can't find file: 'assets/data/scripts/broken.lua'" "$B_DIR/game.log"

rm -rf "$B_DATA"
printf '\x00\xff[[[garbage\n=\n[game\ntitle\n' >"$B_INITIAL"
run "$BROKEN" "$B_DATA"
check "garbage config.ini exits with 0" test "$code" = 0
check "garbage config.ini falls back to the default title" test -d "$B_DATA/Tamsel/no title"

rm -rf "$B_DATA"
: >"$B_INITIAL"
run "$BROKEN" "$B_DATA"
check "an empty config.ini exits with 0" test "$code" = 0
check "and is copied like any other" test -f "$B_DATA/Tamsel/no title/config.ini" -a ! -s "$B_DATA/Tamsel/no title/config.ini"
check "without the copy's fatal error" absent "can't copy config.ini" "$TMP/stderr"

rm -rf "$B_DATA"
mkdir -p "$B_DATA/Tamsel/no title/config.ini"
run "$BROKEN" "$B_DATA"
check "uncopyable config.ini exits with 0" test "$code" = 0
check "uncopyable config.ini logged" grep -q "can't copy config.ini to user folder." "$B_DATA/Tamsel/no title/game.log"

# Closing the window asks the exit handler; only when it declines to take
# over does the game save and close.
CLOSE="$(make_game close copy)"
C_INITIAL="$CLOSE/assets/system/all_user_initial_data/config.ini"
sed -i 's|^path_to_first_lua_file=.*|path_to_first_lua_file=assets/data/scripts/close.lua|' "$C_INITIAL"
# Without splash (closing while it shows never asks the handler), the game
# switches to the main menu at once.
sed -i 's|^lua_file=.*|lua_file=|; s|^lua_table_name=.*|lua_table_name=|' "$C_INITIAL"
# Nothing loads the resources then, so the menu goes without its picture
# and buttons.
echo "g_main_screen = {}" >"$CLOSE/assets/data/scripts/screen_main.lua"
echo "5 quit" >"$TMP/quit.input"
for takes_over in false true; do
  cat >"$CLOSE/assets/data/scripts/close.lua" <<LUA
dofile("assets/data/scripts/system/g_user_data.lua")
local function mark(text)
  local file = io.open("calls.txt", "a")
  file:write(text, "\n")
  file:close()
end
function CommonInterface_OnGameWindowClose() mark("exit handler") return $takes_over end
function SaveUserData() mark("SaveUserData") end
function OnChangeScreenCallback() end
LUA
  rm -f "$CLOSE/calls.txt"
  rm -rf "$TMP/close_data"
  HGE_INPUT_SCRIPT="$TMP/quit.input" HGE_FRAME_LIMIT=30 run "$CLOSE" "$TMP/close_data"
  check "close with handler $takes_over exits with 0" test "$code" = 0
  if [ "$takes_over" = false ]; then expected=$'exit handler\nSaveUserData'; else expected="exit handler"; fi
  check "close with handler $takes_over calls" test "$(cat "$CLOSE/calls.txt")" = "$expected"
done

# A fade time the screens could never finish falls back to the default:
# the menu still fades in.
rm -rf "$B_DATA"
cp "$INITIAL" "$B_INITIAL"
sed -i 's/^fade_time=.*/fade_time=nan/' "$B_INITIAL"
# A player who has answered the name question, so that none covers the menu.
mkdir -p "$B_DATA/Tamsel/The Clockmaker's House"
echo 'return { player_name = "" }' >"$B_DATA/Tamsel/The Clockmaker's House/save.tbl"
printf '1 waitlog "screen shown: g_main_screen"\n31 shot menu\n' >"$TMP/fade.input"
HGE_FIXED_DELTA=0.05 HGE_FRAME_LIMIT=280 HGE_INPUT_SCRIPT="$TMP/fade.input" \
  HGE_SHOT_PREFIX="$TMP/fade/" run "$BROKEN" "$B_DATA"
check "a bad fade time is logged" grep -q "WARNING: settings/fade_time nan is not between 0 and 60 seconds; using 1" "$B_DATA/Tamsel/The Clockmaker's House/game.log"
check "and the menu fades in all the same" expect_shot "$TMP/fade/menu.png" menu_after_bad_fade

echo "not a folder" >"$TMP/data_file"
run "$GAME" "$TMP/data_file"
check "unusable data home exits with 0" test "$code" = 0
check "unusable data home in the message box" grep -q "^Exception: .*Error: can't get user path to application data." "$TMP/stderr"

check_summary
