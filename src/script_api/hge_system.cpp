// System functions of the `hge` library: the game clock, the window, the
// engine's settings, where the player's files live, the clipboard, the
// mouse settings and the desktop's opener.
#include <cstdint>
#include <random>
#include <string>

#include "app/game.h"
#include "app/game_config.h"
#include "app/globals.h"
#include "app/launch_target.h"
#include "app/locale_info.h"
#include "app/user_folder.h"
#include "events/player.h"
#include "platform/atomic_file.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

// Linux has no system-wide mouse speed to read or set, so the game keeps
// the player's choice in config.ini.
constexpr const char* kMouseSection = "settings";
// The mouse speed is stored under this key of the "settings" section; get_mouse_speed reads it and
// set_mouse_speed writes it, both through the engine's ini functions.
constexpr const char* kMouseSpeedKey = "mouse_speed";
// This fallback speed is used when there is no engine, when the stored or requested speed falls
// outside 1 to 20, and when there is no player.
constexpr int kDefaultMouseSpeed = 10;

// Argument 1, read as a boolean, sets whether a script holds the game clock paused; nothing is
// returned to Lua.
int hge_pause(lua_State* L) {
  Game::SetClockPausedByScript(script::arg_bool(L, 1));
  return 0;
}

int hge_clock(lua_State* L) {
  lua_pushnumber(L, Game::GetGameClock());
  return 1;
}

// Without an engine the count is 0.
int hge_time(lua_State* L) {
  const int count = g_hge ? g_hge->System_GetState(HGE_TIMECOUNT) : 0;
  // The engine reports the count as an int, so it is cast to uint32_t before reaching Lua: a count
  // that has wrapped past the int range, such as -1, reaches the script as 4294967295 rather than
  // as a negative number.
  lua_pushnumber(L, static_cast<uint32_t>(count));
  return 1;
}

// Returns 0 when there is no engine.
int hge_get_fps(lua_State* L) {
  lua_pushinteger(L, g_hge ? g_hge->Timer_GetFPS() : 0);
  return 1;
}

int hge_set_title(lua_State* L) {
  std::string title = script::arg_string(L, 1, "window_set_caption");
  if (g_hge) g_hge->System_SetState(HGE_TITLE, title.c_str());
  return 0;
}

int hge_get_title(lua_State* L) {
  // A missing engine and a null title both give the script an empty string.
  const char* title = g_hge ? g_hge->System_GetState(HGE_TITLE) : nullptr;
  script::push_text(L, title ? title : "");
  return 1;
}

int hge_set_fullscreen(lua_State* L) {
  // The engine stores a windowed flag, not a fullscreen flag, so the argument is negated:
  // set_fullscreen(true) sets HGE_WINDOWED to false.
  if (g_hge) g_hge->System_SetState(HGE_WINDOWED, !script::arg_bool(L, 1));
  return 0;
}

int hge_is_fullscreen(lua_State* L) {
  // Returns false when there is no engine; otherwise it returns the inverse of the windowed flag.
  lua_pushboolean(L, g_hge && !g_hge->System_GetState(HGE_WINDOWED));
  return 1;
}

// The largest window the desktop shows whole.
int hge_get_full_screen_size(lua_State* L) {
  // Without an engine the script gets these defaults, 1024 by 768; two values are returned, width
  // first.
  int width = 1024, height = 768;
  if (g_hge) g_hge->System_GetWorkAreaSize(&width, &height);
  lua_pushinteger(L, width);
  lua_pushinteger(L, height);
  return 2;
}

// Only web addresses and existing files or folders reach the opener; the
// rest is a log line.
int hge_system_launch(lua_State* L) {
  std::string text = script::arg_string(L, 1, "system_launch");
  // An empty result means the text is refused.
  std::string target = LaunchTarget::Resolve(text);
  // With no engine the call does nothing, and no warning is logged either.
  if (!g_hge) return 0;
  // The warning quotes the script's original text, because the resolved target is empty here.
  if (target.empty())
    g_hge->System_Log(
        "WARNING: system_launch: not a web address or an "
        "existing file: %s",
        text.c_str());
  else
    g_hge->System_Launch(target.c_str());
  return 0;
}

int hge_collect_garbage(lua_State* L) {
  // The integer argument goes straight to the engine's HGE_RESOURCECOLLECT state; without an
  // engine it is not read at all.
  if (g_hge) g_hge->System_SetState(HGE_RESOURCECOLLECT, script::arg_int(L, 1));
  return 0;
}

int hge_ini_get_string(lua_State* L) {
  std::string section = script::arg_string(L, 1, "ini_get_string");
  std::string key = script::arg_string(L, 2, "ini_get_string");
  // The empty string is both the default for a missing key and the result when there is no engine.
  script::push_text(
      L, g_hge ? g_hge->Ini_GetString(section.c_str(), key.c_str(), "") : "");
  return 1;
}

int hge_ini_set_string(lua_State* L) {
  std::string section = script::arg_string(L, 1, "ini_set_string");
  std::string key = script::arg_string(L, 2, "ini_set_string");
  std::string value = script::arg_string(L, 3, "ini_set_string");
  if (g_hge) g_hge->Ini_SetString(section.c_str(), key.c_str(), value.c_str());
  return 0;
}

int hge_ini_get_int(lua_State* L) {
  std::string section = script::arg_string(L, 1, "ini_get_int");
  std::string key = script::arg_string(L, 2, "ini_get_int");
  // The default is 1 both for a missing key and when there is no engine. This differs from the
  // mouse speed's fallback of 10.
  lua_pushinteger(
      L, g_hge ? g_hge->Ini_GetInt(section.c_str(), key.c_str(), 1) : 1);
  return 1;
}

int hge_ini_set_int(lua_State* L) {
  std::string section = script::arg_string(L, 1, "ini_set_int");
  std::string key = script::arg_string(L, 2, "ini_set_int");
  // Argument 3 is read only when an engine exists.
  if (g_hge)
    g_hge->Ini_SetInt(section.c_str(), key.c_str(), script::arg_int(L, 3));
  return 0;
}

int hge_get_path_to_user_data(lua_State* L) {
  // The folder string is returned as it is. write_user_file appends a name to it with no separator
  // in between.
  script::push_text(L, GameConfig::user_folder);
  return 1;
}

// write_user_file(name, text [, keep_backup]) -> true | nil, reason
// Replaces the file `name` of the player's folder so that a full disk or a
// crash never costs the old copy; keep_backup first stores the old copy as
// name .. ".bak".
int hge_write_user_file(lua_State* L) {
  std::string name = script::arg_string(L, 1, "write_user_file");
  size_t size = 0;
  // lua_tolstring also returns the length, so text with embedded zero bytes is written whole by
  // the std::string(text, size) below; a value that is neither a string nor a number gives null.
  const char* text = lua_tolstring(L, 2, &size);
  bool keep_backup = script::arg_bool(L, 3);
  std::string reason;
  // The checks run in this order: name, then text, then folder. Only the first one that fails is
  // reported as the reason.
  if (!UserFolder::IsPlainFileName(name)) {
    reason = "not a plain file name: " + name;
  } else if (!text) {
    reason = "no text to write";
  } else if (GameConfig::user_folder.empty()) {
    reason = "no user folder";
  } else {
    // The name is appended directly to the folder string; no separator is inserted.
    std::string path = GameConfig::user_folder + name;
    // An empty backup path means no backup is kept; otherwise the backup sits beside the file, so
    // "save.txt" is backed up as "save.txt.bak".
    if (platform::WriteFileAtomically(path, std::string(text, size), &reason,
                                      keep_backup ? path + ".bak" : "")) {
      lua_pushboolean(L, 1);
      return 1;
    }
  }
  // On failure the script gets nil and then the reason, which is set either by the checks above or
  // by the writer.
  lua_pushnil(L);
  script::push_text(L, reason);
  return 2;
}

int hge_get_user_local_info(lua_State* L) {
  // Three strings are returned from the environment's locale, in this order: ISO 639 code,
  // abbreviation, English name.
  LocaleInfo locale = LocaleInfo::FromEnvironment();
  script::push_text(L, locale.iso639);
  script::push_text(L, locale.abbreviation);
  script::push_text(L, locale.english_name);
  return 3;
}

int hge_get_text_from_clipboard(lua_State* L) {
  // Without an engine the clipboard reads as an empty string.
  script::push_text(L, g_hge ? g_hge->System_GetClipboard() : "");
  return 1;
}

int hge_put_text_to_clipboard(lua_State* L) {
  std::string text = script::arg_string(L, 1, "put_text_to_clipboard");
  if (g_hge) g_hge->System_SetClipboard(text.c_str());
  return 0;
}

// A version 4 (random) UUID.
int hge_gen_uuid(lua_State* L) {
  // The generator is static, so it is seeded once, on the first call, from random_device and then
  // shared by every later call.
  static std::mt19937_64 generator{std::random_device{}()};
  uint8_t bytes[16];
  // Two 64-bit draws fill the 16 bytes, lowest byte of each draw first.
  for (int i = 0; i < 16; i += 8) {
    const uint64_t value = generator();
    for (int j = 0; j < 8; ++j) bytes[i + j] = (value >> (8 * j)) & 0xFF;
  }
  // The high nibble of byte 6 is forced to 4, the version, so 0xA7 becomes 0x47.
  bytes[6] = (bytes[6] & 0x0F) | 0x40;
  // The top two bits of byte 8 are forced to binary 10, the variant, so 0xF3 becomes 0xB3.
  bytes[8] = (bytes[8] & 0x3F) | 0x80;
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 16; ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 layout in lowercase hex, 36
    // characters in all.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  script::push_text(L, text);
  return 1;
}

int hge_get_mouse_speed(lua_State* L) {
  int speed = g_hge ? g_hge->Ini_GetInt(kMouseSection, kMouseSpeedKey,
                                        kDefaultMouseSpeed)
                    : kDefaultMouseSpeed;
  // A stored speed outside 1 to 20 is treated as unset: 0 or 25 both read back as 10.
  if (speed < 1 || speed > 20) speed = kDefaultMouseSpeed;
  lua_pushinteger(L, speed);
  return 1;
}

int hge_set_mouse_speed(lua_State* L) {
  int speed = script::arg_int(L, 1);
  // An out-of-range request is replaced, not clamped: 25 stores 10, not 20.
  if (speed < 1 || speed > 20) speed = kDefaultMouseSpeed;
  if (g_hge) g_hge->Ini_SetInt(kMouseSection, kMouseSpeedKey, speed);
  return 0;
}

int hge_get_user_default_mouse_speed(lua_State* L) {
  Player* player = Player::Get();
  lua_pushinteger(L,
                  player ? player->GetDefaultMouseSpeed() : kDefaultMouseSpeed);
  return 1;
}

// Desktops on Linux swap the buttons below the game, which then sees the
// left button as the one the player uses: never swapped here.
int hge_mouse_is_left_hand(lua_State* L) {
  // Always returns false.
  lua_pushboolean(L, 0);
  return 1;
}

}  // namespace

// Maps each script name to its function. The closing null pair ends the list, as Lua's
// registration functions require.
const luaL_Reg kHgeSystemFunctions[] = {
    HGE_SCRIPT_FUNCTION("pause", hge_pause),
    HGE_SCRIPT_FUNCTION("clock", hge_clock),
    HGE_SCRIPT_FUNCTION("time", hge_time),
    HGE_SCRIPT_FUNCTION("get_fps", hge_get_fps),
    HGE_SCRIPT_FUNCTION("set_title", hge_set_title),
    HGE_SCRIPT_FUNCTION("get_title", hge_get_title),
    HGE_SCRIPT_FUNCTION("set_fullscreen", hge_set_fullscreen),
    HGE_SCRIPT_FUNCTION("is_fullscreen", hge_is_fullscreen),
    HGE_SCRIPT_FUNCTION("get_full_screen_size", hge_get_full_screen_size),
    HGE_SCRIPT_FUNCTION("system_launch", hge_system_launch),
    HGE_SCRIPT_FUNCTION("collect_garbage", hge_collect_garbage),
    HGE_SCRIPT_FUNCTION("ini_get_string", hge_ini_get_string),
    HGE_SCRIPT_FUNCTION("ini_set_string", hge_ini_set_string),
    HGE_SCRIPT_FUNCTION("ini_get_int", hge_ini_get_int),
    HGE_SCRIPT_FUNCTION("ini_set_int", hge_ini_set_int),
    HGE_SCRIPT_FUNCTION("get_path_to_user_data", hge_get_path_to_user_data),
    HGE_SCRIPT_FUNCTION("write_user_file", hge_write_user_file),
    HGE_SCRIPT_FUNCTION("get_user_local_info", hge_get_user_local_info),
    HGE_SCRIPT_FUNCTION("get_text_from_clipboard", hge_get_text_from_clipboard),
    HGE_SCRIPT_FUNCTION("put_text_to_clipboard", hge_put_text_to_clipboard),
    HGE_SCRIPT_FUNCTION("gen_uuid", hge_gen_uuid),
    HGE_SCRIPT_FUNCTION("get_mouse_speed", hge_get_mouse_speed),
    HGE_SCRIPT_FUNCTION("set_mouse_speed", hge_set_mouse_speed),
    HGE_SCRIPT_FUNCTION("get_user_default_mouse_speed",
                        hge_get_user_default_mouse_speed),
    HGE_SCRIPT_FUNCTION("mouse_is_left_hand", hge_mouse_is_left_hand),
    {nullptr, nullptr}};
